#pragma once

#include <vector>

#include "world/hex/hex_types.hpp"

// Reads "Config/Map01_object", in which each line "1,monster,x,y,radius" is a place where barbarians appear. Lines
// that begin otherwise are skipped.
class CsvLoader {
public:
    struct BarbarianCSV {
        // A row of the monster table.
        int TableID = 0;
        Vector2i Hex;
        int Radius = 0;
        // Where the list has it, from 1.
        int line = 0;
    };

    // In file order. A missing file, or a malformed line, is logged and gives nothing.
    static std::vector<BarbarianCSV> ReadMapObjectCSV();
};
