/*
 * Stores vectors and arms as bare numbers and a uid list as an array of its entries. Names are not
 * written, only positions, so Write and Read of one codec must keep the same fields in the same
 * order.
 */
#pragma once

#include "engine/io/records.hpp"
#include "proto/unit.hpp"
#include "simserver/uid_list.hpp"

// How the protocol's small records and the server's lists stand in the save file.
namespace Engine {

template <>
struct RecordCodec<Orv::Vector3s> {
    static void Write(RecordWriter& writer, const Orv::Vector3s& vector) {
        writer.Fields(vector.x(), vector.y(), vector.z());
    }

    static void Read(RecordReader& reader, Orv::Vector3s& vector) {
        int x = 0, y = 0, z = 0;
        reader.Fields(x, y, z);
        vector = Orv::MakeVector3s(x, y, z);
    }
};

template <>
struct RecordCodec<Orv::Arms> {
    static void Write(RecordWriter& writer, const Orv::Arms& arms) { writer.Fields(arms.id(), arms.amount()); }

    static void Read(RecordReader& reader, Orv::Arms& arms) {
        const auto [id, amount] = reader.Read<std::pair<int, int>>();
        arms = Orv::MakeArms(id, amount);
    }
};

template <class T>
struct RecordCodec<Orv::UidList<T>> {
    static void Write(RecordWriter& writer, const Orv::UidList<T>& list) {
        writer.BeginArray(list.size());
        for (const auto& entry : list) writer.Write(entry);
    }

    static void Read(RecordReader& reader, Orv::UidList<T>& list) {
        // Emptied first, so that reading into a used list leaves none of its old entries. The
        // pairs are then added in the order they were written.
        list.Clear();
        for (auto& [uid, value] : reader.Read<std::vector<std::pair<int, T>>>()) list.Add(uid, std::move(value));
    }
};

}  // namespace Engine
