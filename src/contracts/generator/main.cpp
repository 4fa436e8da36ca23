// Contract generator: reads a contract table and writes the C++ header and
// source of its unit.
//   vorla_contractgen --root <dir> --out <dir> [--uses <earlier.tbl>]... <table.tbl>
// Include paths and output files follow the table's path below --root.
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
    std::cerr << "usage: vorla_contractgen --root <dir> --out <dir> [--uses <table>]... <table>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, out, table;
    std::vector<std::string> uses;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--root" || a == "--out" || a == "--uses") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--root") root = v;
            else if (a == "--out") out = v;
            else uses.push_back(v);
        } else if (!a.empty() && a[0] != '-' && table.empty()) {
            table = a;
        } else {
            return Usage();
        }
    }
    if (root.empty() || out.empty() || table.empty()) return Usage();
    try {
        auto units = contractgen::LoadTables(root, uses, table);
        const contractgen::Unit& unit = *units.back();
        const fs::path header = fs::path(out) / unit.IncludePath;
        WriteIfChanged(header, contractgen::EmitHeader(unit));
        WriteIfChanged(fs::path(header).replace_extension(".cpp"), contractgen::EmitSource(unit));
    } catch (const contractgen::TableError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "vorla_contractgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
