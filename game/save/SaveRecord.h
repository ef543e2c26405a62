#pragma once
// One state record of any type, or nothing: what a component's SaveState gives and its LoadState
// takes. Only the record's type and value travel here; how a record is written to a file and read
// back lives in SaveFields.h and SaveRecordTypes.h, so a component's header needs only this.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace game {

// Cheap to copy: the record is shared and never changed once made.
class SaveRecord {
public:
    SaveRecord() = default;
    template <class T> static SaveRecord Of(T record) {
        SaveRecord made;
        made.type_ = typeid(T);
        made.data_ = std::make_shared<const T>(std::move(record));
        return made;
    }
    // The record if it is a T, else null.
    template <class T> const T* As() const {
        return data_ && type_ == typeid(T) ? static_cast<const T*>(data_.get()) : nullptr;
    }
    bool HasValue() const { return data_ != nullptr; }
    std::type_index Type() const { return type_; }
    const void* Data() const { return data_.get(); }

private:
    std::type_index type_ = typeid(void);
    std::shared_ptr<const void> data_;
};

} // namespace game
