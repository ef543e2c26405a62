#include "game/save/SaveDocument.h"

#include "game/save/SaveRecordTypes.h"

#include <limits>

namespace game {

namespace {

// Deeper than any real dungeon nests its entities; a file nesting deeper is refused rather than
// read on the stack.
constexpr int kMaxEntityDepth = 200;

// About how long an entity's text will be (some 1.4 KB with its metadata, 0.3 KB a component's
// record), so that the document's text is made once rather than copied as it grows.
std::size_t ExpectedSize(const EntityRecordPtr& record) {
    if (!record) return 8;
    // An entity with three components and two children that have none counts 1400 + 900 + 2 * 1400
    // = 5100 bytes. The sum is used just to reserve space, so a wrong guess costs time, not
    // correctness.
    std::size_t bytes = 1400 + record->components.size() * 300;
    if (record->childData)
        for (const EntityRecordPtr& child : *record->childData)
            bytes += ExpectedSize(child);
    return bytes;
}

void WriteEntity(SaveWriter& out, const EntityRecordPtr& record) {
    if (!record) return out.Null();
    out.BeginObject(kDictionaryTag);
    for (const auto& [key, state] : record->components) {
        out.Key(key);
        const SaveRecordTypes::Entry* type = SaveRecordTypes::Global().FindType(state.Type());
        // Tested before the type lookup's result, so a record without a value becomes null instead
        // of failing as unregistered.
        if (!state.HasValue())
            out.Null();
        else if (!type)
            out.Fail(fmt::format("the record type {} has no registered type tag", state.Type().name()));
        else
            type->write(state.Data(), out);
    }
    // Two fields keep three cases apart: no member at all, a member holding null, and real
    // metadata. ReadEntity restores the same three.
    if (record->hasMetadata) {
        out.Key("ObjectMetadata");
        if (record->metadata)
            WriteSaveRecord(out, *record->metadata);
        else
            out.Null();
    }
    // An empty list is still written, so an entity with an empty child list reads back differently
    // from one with no child list.
    if (record->childData) {
        out.Key("ChildData");
        out.BeginList(kChildDataTag);
        for (const EntityRecordPtr& child : *record->childData)
            WriteEntity(out, child);
        out.EndList();
    }
    out.EndObject();
}

using Kind = SaveReader::Kind;

// Puts where it was (`"key": `) in front of what was skipped inside it (the notes from `from` on).
// `where` is made only when something was skipped: nearly every entity has nothing to name.
template <class Where> void NameSkippedFrom(SaveReader& in, std::size_t from, Where&& where) {
    std::vector<std::string>& skipped = in.Skipped();
    if (from == skipped.size()) return;
    const std::string text = where();
    for (std::size_t at = from; at < skipped.size(); ++at)
        skipped[at].insert(0, text);
}

std::string Member(std::string_view name) {
    return fmt::format("\"{}\": ", name);
}

// An entity record: its tag, then its components' records, "ObjectMetadata" and "ChildData" in any
// order. A repeated member is read again over the first (a component's, twice). A component record
// whose tag names no record type of this build is checked as JSON, noted and left out.
bool ReadEntity(SaveReader& in, EntityRecordPtr& out, int depth, std::string& error) {
    const std::size_t at = in.Position();
    if (in.Next() == Kind::Null) {
        out = nullptr;
        return in.ReadNull() || (error = in.Error(), false);
    }
    if (depth > kMaxEntityDepth) return error = "entities nest too deep", false;
    if (in.Next() != Kind::Object || !in.BeginObject() || !in.ReadTypeTag().Is(kDictionaryTag))
        return error = fmt::format("expected an entity record tagged \"{}\", got {}", kDictionaryTag,
                                   in.Describe(at)),
               false;
    auto record = std::make_shared<EntityRecord>();
    std::string problem;
    for (std::string_view name; in.NextMember(name);) {
        if (name == "$type") {
            if (!in.SkipValue()) break;
        } else if (name == "ObjectMetadata") {
            record->hasMetadata = true;
            if (in.Next() == Kind::Null) {
                if (!in.ReadNull()) break;
                record->metadata.reset(); // read over a first one, as every repeated member is
                continue;
            }
            ObjectMetadata metadata;
            const std::size_t skippedBefore = in.Skipped().size();
            if (!ReadSaveRecord(in, metadata, problem))
                return error = fmt::format("\"ObjectMetadata\": {}", problem), false;
            NameSkippedFrom(in, skippedBefore, [] { return Member("ObjectMetadata"); });
            record->metadata = std::move(metadata);
        } else if (name == "ChildData") {
            if (in.Next() == Kind::Null) {
                if (!in.ReadNull()) break;
                record->childData.reset();
                continue;
            }
            const std::size_t listAt = in.Position();
            std::vector<EntityRecordPtr> children;
            const auto readChild = [&](SaveReader& reader, std::string& childProblem) {
                EntityRecordPtr child;
                const std::size_t skippedBefore = reader.Skipped().size();
                if (!ReadEntity(reader, child, depth + 1, childProblem)) return false;
                NameSkippedFrom(reader, skippedBefore,
                                [&] { return fmt::format("\"ChildData\" item {}: ", children.size()); });
                children.push_back(std::move(child));
                return true;
            };
            if (!ReadSaveList(in, kChildDataTag, readChild, problem))
                return error = problem.empty()
                                   ? fmt::format("\"ChildData\": expected a list tagged \"{}\", got {}",
                                                 kChildDataTag, in.Describe(listAt))
                                   : fmt::format("\"ChildData\" {}", problem),
                       false;
            record->childData = std::move(children);
        } else {
            std::string key(name); // the name's text lasts only until the next member is read
            if (in.Next() == Kind::Null) {
                // A component that gave no record: it is handed none on load, as it gave none.
                if (!in.ReadNull()) break;
                record->components.emplace_back(std::move(key), SaveRecord{});
                continue;
            }
            const std::size_t valueAt = in.Position();
            SaveTag type;
            if (in.Next() == Kind::Object && in.BeginObject()) type = in.ReadTypeTag();
            if (type.state != SaveTag::State::Text)
                return error = fmt::format("\"{}\": expected a component record with a \"$type\", got {}",
                                           key, in.Describe(valueAt)),
                       false;
            const SaveRecordTypes::Entry* entry = SaveRecordTypes::Global().FindTag(type.text);
            if (!entry) {
                // A component of a newer build: its record is passed over, as an unknown member is.
                std::string skipped = fmt::format("\"{}\": {}", key, type.text);
                for (std::string_view member; in.NextMember(member);)
                    if (!in.SkipValue()) break;
                if (in.Failed()) break;
                in.NoteSkipped(std::move(skipped));
                continue;
            }
            SaveRecord state;
            const std::size_t skippedBefore = in.Skipped().size();
            if (!entry->readMembers(in, state, problem))
                return error = fmt::format("\"{}\": {}", key, problem), false;
            NameSkippedFrom(in, skippedBefore, [&] { return Member(key); });
            record->components.emplace_back(std::move(key), std::move(state));
        }
    }
    if (in.Failed()) return error = in.Error(), false;
    out = std::move(record);
    return true;
}

// The root's "version": a whole number not below 0, else noted and taken as this build's own.
void ReadVersion(SaveReader& in, int& version) {
    const std::size_t at = in.Position();
    SaveNumber number;
    if (in.Next() == Kind::Number && in.ReadNumber(number) && number.form == SaveNumber::Form::Unsigned &&
        number.unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        version = static_cast<int>(number.unsignedValue);
        return;
    }
    if (in.Failed()) return;
    // Describing the value steps over it.
    in.NoteSkipped(fmt::format("\"{}\": expected a whole number, got {}", kVersionMember, in.Describe(at)));
    version = kSaveVersion;
}

// The root dictionary, entity ID to entity record, and nothing after it.
bool ReadDocument(SaveReader& in, StateDictionary& state, int& version, std::string& error) {
    const Kind kind = in.Next();
    if (kind == Kind::Null) return error = "the document is null", false;
    if (kind != Kind::Object || !in.BeginObject() || !in.ReadTypeTag().Is(kDictionaryTag))
        return error = fmt::format("the document is not a state dictionary tagged \"{}\"", kDictionaryTag),
               false;
    std::string problem;
    for (std::string_view name; in.NextMember(name);) {
        if (name == "$type") {
            if (!in.SkipValue()) break;
            continue;
        }
        if (name == kVersionMember && in.Next() != Kind::Object && in.Next() != Kind::Null) {
            ReadVersion(in, version);
            continue;
        }
        std::string id(name);
        EntityRecordPtr record;
        const std::size_t skippedBefore = in.Skipped().size();
        if (!ReadEntity(in, record, 0, problem)) return error = fmt::format("\"{}\": {}", id, problem), false;
        NameSkippedFrom(in, skippedBefore, [&] { return Member(id); });
        state.Set(id, std::move(record));
    }
    if (!in.Failed() && !in.AtEnd()) in.Fail("more text after the document's end");
    if (in.Failed()) return error = in.Error(), false;
    return true;
}

} // namespace

// Comes out as "Dictionary[[String, std],[Object, std]], std". It must stay above kChildDataTag,
// which is built from it: within one source file these strings are initialized in order of
// definition.
const std::string kDictionaryTag =
    fmt::format("Dictionary[[String, {0}],[Object, {0}]], {0}", kStandardModule);
const std::string kChildDataTag = fmt::format("List[[{}]], {}", kDictionaryTag, kStandardModule);

// Returns the first match, so of two components with the same key the later one is not reachable
// here. The pointer leads into `components` and lasts as long as that element does.
const SaveRecord* EntityRecord::Find(std::string_view componentKey) const {
    for (const auto& [key, state] : components)
        if (key == componentKey) return &state;
    return nullptr;
}

void StateDictionary::Set(const std::string& id, EntityRecordPtr record) {
    if (const auto found = index_.find(id); found != index_.end()) {
        entries_[found->second].second = std::move(record);
        return;
    }
    // The size before the append is the new entry's position: the third new ID gets 2. Entries are
    // never removed or reordered, which keeps the stored positions right.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(id, std::move(record));
}

// Null means the ID is unknown; a pointer to a null EntityRecordPtr means the ID is there with an
// empty record. Do not hold the pointer across a Set, as a new ID may move the entries.
const EntityRecordPtr* StateDictionary::Find(const std::string& id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

engine::Result<std::string> WriteSaveDocument(const StateDictionary& state) {
    SaveWriter out;
    std::size_t bytes = 0;
    for (const auto& [id, record] : state.Entries())
        bytes += ExpectedSize(record);
    out.Reserve(bytes);
    out.BeginObject(kDictionaryTag);
    out.Key(kVersionMember);
    out.Int(kSaveVersion);
    for (const auto& [id, record] : state.Entries()) {
        // The reader takes this member for the document's own tag: the entity would be lost.
        if (id == "$type") out.Fail("an entity's ID is \"$type\", which a save document cannot hold");
        out.Key(id);
        WriteEntity(out, record);
    }
    out.EndObject();
    if (out.Failed()) return engine::Fail(out.Error());
    return out.TakeText();
}

engine::Result<StateDictionary> ReadSaveDocument(std::string_view text, SaveReadNotes* notes) {
    SaveReader in(text);
    StateDictionary state;
    std::string problem;
    int version = 0;
    if (ReadDocument(in, state, version, problem)) {
        if (notes) *notes = SaveReadNotes{version, std::move(in.Skipped())};
        return state;
    }
    // Text that is not JSON at all is reported as such, whatever the reading met before the fault.
    if (const std::string syntax = SaveReader::SyntaxProblem(text); !syntax.empty())
        return engine::Fail(fmt::format("not a save document: {}", syntax));
    return engine::Fail(problem);
}

} // namespace game
