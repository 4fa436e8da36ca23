/*
 * Reads a unit's table and the tables that come before it, parses each and resolves its names. The
 * earlier files are taken in the given order and the main one last, since a unit can refer only to
 * units already resolved. The returned vector owns them all, with the main unit at the end.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contracts/generator/Table.h"

namespace contractgen {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<Unit> Load(const fs::path& root, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TableError(file + ":0: cannot read the table");
    std::ostringstream text;
    text << in.rdbuf();
    auto unit = ParseTable(file, text.str());
    const fs::path path = fs::weakly_canonical(fs::absolute(file));
    const fs::path rel = path.lexically_relative(root);
    // The relative path is empty when the two paths have different root names, and starts with
    // ".." when the file lies outside the root directory.
    if (rel.empty() || *rel.begin() == "..") throw TableError(file + ":0: the table is outside " + root.string());
    if (path.extension() != ".tbl") throw TableError(file + ":0: a table file ends in .tbl");
    if (path.stem() != unit->Name)
        throw TableError(file + ":1: unit " + unit->Name + " must be in a table named " + unit->Name + ".tbl");
    unit->IncludePath = fs::path(rel).replace_extension(".h").generic_string();
    return unit;
}

}  // namespace

std::vector<std::unique_ptr<Unit>> LoadTables(const std::string& root, const std::vector<std::string>& earlier,
                                              const std::string& file) {
    const fs::path base = fs::weakly_canonical(fs::absolute(root));
    std::vector<std::unique_ptr<Unit>> units;
    std::vector<const Unit*> resolved;
    auto add = [&](const std::string& f) {
        auto unit = Load(base, f);
        for (const Unit* r : resolved)
            if (r->Name == unit->Name) throw TableError(f + ":1: unit " + unit->Name + " is declared twice");
        ResolveUnit(*unit, resolved);
        // This raw pointer outlives the move below, which passes on ownership but leaves the Unit
        // at its address.
        resolved.push_back(unit.get());
        units.push_back(std::move(unit));
    };
    for (const auto& f : earlier) add(f);
    add(file);
    return units;
}

}  // namespace contractgen
