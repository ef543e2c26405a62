#include "game/save/SaveDocument.h"

namespace game {

namespace {

// Deeper than any real dungeon nests its entities; a file nesting deeper is refused rather than
// read on the stack.
constexpr int kMaxEntityDepth = 200;

void WriteEntity(SaveWriter& out, const EntityRecordPtr& record) {
    if (!record) return out.Null();
    out.BeginObject(kDictionaryTag);
    for (const auto& [key, state] : record->components) {
        out.Key(key);
        const SaveRecordTypes::Entry* type = SaveRecordTypes::Global().FindType(state.Type());
        if (!state.HasValue())
            out.Null();
        else if (!type)
            out.Fail(fmt::format("the record type {} has no registered type tag", state.Type().name()));
        else
            type->write(state.Data(), out);
    }
    if (record->hasMetadata) {
        out.Key("ObjectMetadata");
        if (record->metadata)
            WriteSaveRecord(out, *record->metadata);
        else
            out.Null();
    }
    if (record->childData) {
        out.Key("ChildData");
        out.BeginList(kChildDataTag);
        for (const EntityRecordPtr& child : *record->childData)
            WriteEntity(out, child);
        out.EndList();
    }
    out.EndObject();
}

// Builds the document tree in file order. The ordered map would look for an earlier member of the
// same name at every member, and copy whole subtrees as it grows; a root of thousands of entities
// made both slow. Members are gathered first and moved into place once their object is complete.
// A repeated member is kept twice; lookups find the first.
class OrderedBuilder final : public nlohmann::json_sax<SaveJson> {
public:
    explicit OrderedBuilder(SaveJson& root) : root_(root) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(SaveJson::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& name) override {
        open_.back().members.emplace_back(std::move(name), nullptr);
        return true;
    }
    bool end_object() override {
        Frame& frame = open_.back();
        SaveJson::object_t members;
        members.reserve(frame.members.size());
        for (auto& [name, value] : frame.members)
            members.Container::emplace_back(std::move(name), std::move(value));
        *frame.slot = SaveJson::object();
        frame.slot->get_ref<SaveJson::object_t&>() = std::move(members);
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) override {
        error_ = problem.what();
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    struct Frame {
        SaveJson* slot;
        bool object;
        std::vector<std::pair<std::string, SaveJson>> members;
    };
    // Where the next value goes: the root, the member just named, or the end of the open array.
    SaveJson* Slot() {
        if (open_.empty()) return &root_;
        Frame& frame = open_.back();
        if (frame.object) return &frame.members.back().second;
        auto& elements = frame.slot->get_ref<SaveJson::array_t&>();
        elements.emplace_back();
        return &elements.back();
    }
    bool Add(SaveJson value) {
        *Slot() = std::move(value);
        return true;
    }
    bool Open(bool object) {
        SaveJson* slot = Slot();
        if (!object) *slot = SaveJson::array();
        open_.push_back(Frame{slot, object, {}});
        return true;
    }

    SaveJson& root_;
    std::vector<Frame> open_;
    std::string error_;
};

bool HasTag(const SaveJson& in, const std::string& tag) {
    const auto type = in.find("$type");
    return type != in.end() && type->is_string() && type->get_ref<const std::string&>() == tag;
}

bool ReadEntity(const SaveJson& in, EntityRecordPtr& out, int depth, std::string& error) {
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    if (depth > kMaxEntityDepth) return error = "entities nest too deep", false;
    if (!in.is_object() || !HasTag(in, kDictionaryTag))
        return error = fmt::format("expected an entity record tagged \"{}\", got {}", kDictionaryTag,
                                   DescribeSaveValue(in)),
               false;
    auto record = std::make_shared<EntityRecord>();
    std::string problem;
    for (const auto& [key, value] : in.items()) {
        if (key == "$type") continue;
        if (key == "ObjectMetadata") {
            record->hasMetadata = true;
            if (value.is_null()) continue;
            ObjectMetadata metadata;
            if (!ReadSaveRecord(value, metadata, problem))
                return error = fmt::format("\"ObjectMetadata\": {}", problem), false;
            record->metadata = std::move(metadata);
        } else if (key == "ChildData") {
            if (value.is_null()) continue;
            const auto values = value.is_object() ? value.find("$values") : value.end();
            if (!value.is_object() || value.size() != 2 || !HasTag(value, kChildDataTag) ||
                values == value.end() || !values->is_array())
                return error = fmt::format("\"ChildData\": expected a list tagged \"{}\", got {}",
                                           kChildDataTag, DescribeSaveValue(value)),
                       false;
            std::vector<EntityRecordPtr> children;
            children.reserve(values->size());
            for (std::size_t i = 0; i < values->size(); ++i) {
                EntityRecordPtr child;
                if (!ReadEntity((*values)[i], child, depth + 1, problem))
                    return error = fmt::format("\"ChildData\" item {}: {}", i, problem), false;
                children.push_back(std::move(child));
            }
            record->childData = std::move(children);
        } else {
            const auto type = value.is_object() ? value.find("$type") : value.end();
            if (type == value.end() || !type->is_string())
                return error = fmt::format("\"{}\": expected a component record with a \"$type\", got {}",
                                           key, DescribeSaveValue(value)),
                       false;
            const SaveRecordTypes::Entry* entry =
                SaveRecordTypes::Global().FindTag(type->get_ref<const std::string&>());
            if (!entry)
                return error = fmt::format("\"{}\": the type tag \"{}\" names no record type of the game",
                                           key, type->get_ref<const std::string&>()),
                       false;
            SaveRecord state;
            if (!entry->read(value, state, problem))
                return error = fmt::format("\"{}\": {}", key, problem), false;
            record->components.emplace_back(key, std::move(state));
        }
    }
    out = std::move(record);
    return true;
}

} // namespace

const std::string kDictionaryTag =
    fmt::format("Dictionary[[String, {0}],[Object, {0}]], {0}", kStandardModule);
const std::string kChildDataTag = fmt::format("List[[{}]], {}", kDictionaryTag, kStandardModule);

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
    index_.emplace(id, entries_.size());
    entries_.emplace_back(id, std::move(record));
}

const EntityRecordPtr* StateDictionary::Find(const std::string& id) const {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

engine::Result<std::string> WriteSaveDocument(const StateDictionary& state) {
    SaveWriter out;
    out.BeginObject(kDictionaryTag);
    for (const auto& [id, record] : state.Entries()) {
        out.Key(id);
        WriteEntity(out, record);
    }
    out.EndObject();
    if (out.Failed()) return engine::Fail(out.Error());
    return out.TakeText();
}

engine::Result<StateDictionary> ReadSaveDocument(std::string_view text) {
    SaveJson document;
    OrderedBuilder builder(document);
    if (!SaveJson::sax_parse(text.begin(), text.end(), &builder))
        return engine::Fail(fmt::format("not a save document: {}", builder.Error()));
    if (document.is_null()) return engine::Fail("the document is null");
    if (!document.is_object() || !HasTag(document, kDictionaryTag))
        return engine::Fail(
            fmt::format("the document is not a state dictionary tagged \"{}\"", kDictionaryTag));
    StateDictionary state;
    std::string problem;
    for (const auto& [id, value] : document.items()) {
        if (id == "$type") continue;
        EntityRecordPtr record;
        if (!ReadEntity(value, record, 0, problem))
            return engine::Fail(fmt::format("\"{}\": {}", id, problem));
        state.Set(id, std::move(record));
    }
    return state;
}

} // namespace game
