#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/px_json_dictionary.hpp"

namespace Orv::Data {

class IJsonGetData {
public:
    // The id under which the table files the row.
    virtual int GetId() const = 0;

protected:
    ~IJsonGetData() = default;
};

// Base of every table row: a read-only view of one object of a table's "data" list. A missing key, or a null, reads
// as the property's default.
class JsonRow : public Pellix::CoreClasses::PxJsonDictionary, public IJsonGetData {
public:
    int ID() const { return GetId(); }
    int GetId() const override { return Int("id"); }

protected:
    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key) const;
    bool Flag(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
};

// A row stays valid for its holder when the tables are loaded again.
template <class T>
using RowPtr = std::shared_ptr<const T>;

// The rows of one table, in file order. An absent table is empty too, but tests false.
template <class T>
class Rows : public std::vector<RowPtr<T>> {
public:
    explicit Rows(bool present = false) : present_(present) {}
    explicit operator bool() const { return present_; }

private:
    bool present_;
};

}  // namespace Orv::Data
