// Contract generator: reads a contract table and writes the C++ header and
// source of its unit; or reads the module's list of tables and writes the
// routine that registers them all, in that order.
//   vorla_contractgen --root <dir> --out <dir> [--parts N] [--uses <earlier.tbl>]... <table.tbl>
//   vorla_contractgen --root <dir> --unit-list <file.cpp> <table.tbl>...
// Include paths and output files follow the table's path below --root: for
// cargo/WSCargas.tbl, cargo/WSCargas.h and .cpp, and the type descriptions in
// cargo/WSCargas_1.cpp ... WSCargas_N.cpp (N from --parts, 1 by default).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "contracts/generator/Table.h"

namespace fs = std::filesystem;

namespace {

// Leaves an unchanged file alone so that nothing that includes it rebuilds.
void WriteIfChanged(const fs::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        if (in) {
            old << in.rdbuf();
            if (old.str() == text) return;
        }
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int Usage() {
    std::cerr << "usage: vorla_contractgen --root <dir> --out <dir> [--parts N] [--uses <table>]... <table>\n"
                 "       vorla_contractgen --root <dir> --unit-list <file.cpp> <table>...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, out, unitList;
    std::vector<std::string> uses, tables;
    int parts = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--root" || a == "--out" || a == "--uses" || a == "--unit-list" || a == "--parts") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--parts") {
                if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos) return Usage();
                parts = std::stoi(v);
                if (parts < 1) return Usage();
            } else if (a == "--root") root = v;
            else if (a == "--out") out = v;
            else if (a == "--unit-list") unitList = v;
            else uses.push_back(v);
        } else if (!a.empty() && a[0] != '-') {
            tables.push_back(a);
        } else {
            return Usage();
        }
    }
    const bool listing = !unitList.empty();
    if (root.empty() || tables.empty() || (listing ? !out.empty() || !uses.empty() : out.empty() || tables.size() != 1))
        return Usage();
    try {
        if (listing) {
            // Each table may use the ones before it, as when its unit is generated.
            const std::vector<std::string> earlier(tables.begin(), tables.end() - 1);
            const auto units = contractgen::LoadTables(root, earlier, tables.back());
            std::vector<const contractgen::Unit*> list;
            for (const auto& u : units) list.push_back(u.get());
            WriteIfChanged(unitList, contractgen::EmitUnitList(list));
            return 0;
        }
        auto units = contractgen::LoadTables(root, uses, tables.front());
        const contractgen::Unit& unit = *units.back();
        const fs::path header = fs::path(out) / unit.IncludePath;
        WriteIfChanged(header, contractgen::EmitHeader(unit));
        WriteIfChanged(fs::path(header).replace_extension(".cpp"), contractgen::EmitSource(unit));
        const auto slices = contractgen::SplitTypes(unit, parts);
        for (std::size_t k = 0; k < slices.size(); ++k)
            WriteIfChanged(fs::path(header).replace_filename(unit.Name + "_" + std::to_string(k + 1) + ".cpp"),
                           contractgen::EmitTypeSource(unit, slices[k]));
    } catch (const contractgen::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vorla_contractgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
