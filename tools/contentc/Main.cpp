// The content compiler: turns the content folder into what the game loads.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentc/BundleCompiler.h"
#include "tools/contentc/TableWriter.h"

namespace {

// Goes to standard output, also when the command line was wrong; the specific error messages go to
// stderr.
void PrintUsage() {
    std::puts(
        "usage: contentc bundles --content DIR [--content DIR ...] --out DIR\n"
        "                        [--streaming DIR] [--version X.Y.Z]\n"
        "  Packs DIR/Assets/Res/AssetBundle/ into bundles and writes the version manifest:\n"
        "  OUT/Bundles/ (bundles and versions.bundle), the same under OUT/Linux/ (a content\n"
        "  server's folder) and, with --streaming, STREAMING/Bundles/ beside the game.\n"
        "  A later --content folder adds files to the earlier ones or replaces them.\n"
        "       contentc tables --sources DIR --content DIR --out DIR\n"
        "  Compiles the table sources (DIR/*.jsonl and TableLists.json) into the table asset\n"
        "  OUT/Assets/Res/AssetBundle/FileBundle/TableConfig/<name>.asset, with the name, the\n"
        "  encryption switch and the key pair taken from the built-in settings of --content.");
}

// Reads "--name value" pairs after the command; `set` takes each pair and answers whether it knows
// the option. False, with the reason printed, for a missing value or an unknown option.
bool ReadOptions(int argc, char** argv,
                 const std::function<bool(std::string_view name, const std::string& value)>& set) {
    // Options start at index 2, after the program name and the command. Each round uses up two
    // arguments, and the value is not inspected: in "--out --version" the output folder becomes
    // "--version".
    for (int i = 2; i < argc; ++i) {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "contentc: %s needs a value\n", argv[i]);
            return false;
        }
        std::string_view name = argv[i];
        // The increment moves i on to the value, which is why the message below looks back to
        // argv[i - 1] for the option's name.
        if (!set(name, argv[++i])) {
            std::fprintf(stderr, "contentc: unknown option '%s'\n", argv[i - 1]);
            return false;
        }
    }
    return true;
}

// Returns the exit code: 0 when all bundles were written, 1 when the content has errors, 2 when
// the command line is wrong.
int Bundles(int argc, char** argv) {
    Contentc::BundleCompiler::Options options;
    bool read = ReadOptions(argc, argv, [&](std::string_view a, const std::string& value) {
        // A repeated --content adds a folder, and the order given is the order of precedence. For
        // the other options the last value wins.
        if (a == "--content")
            options.contentDirs.push_back(value);
        else if (a == "--out")
            options.outDir = value;
        else if (a == "--streaming")
            options.streamingDir = value;
        else if (a == "--version")
            options.version = value;
        else
            return false;
        return true;
    });
    // ReadOptions has printed the reason already, so the usage text is left out here.
    if (!read) return 2;
    if (options.contentDirs.empty() || options.outDir.empty()) {
        PrintUsage();
        return 2;
    }
    std::vector<std::string> errors;
    if (!Contentc::BundleCompiler::Run(options, errors)) {
        for (const auto& e : errors) std::fprintf(stderr, "contentc: %s\n", e.c_str());
        return 1;
    }
    return 0;
}

// Uses the same exit codes as Bundles. All three options are required, and a repeated one replaces
// the earlier value, --content included.
int Tables(int argc, char** argv) {
    std::string sources, content, out;
    bool read = ReadOptions(argc, argv, [&](std::string_view a, const std::string& value) {
        if (a == "--sources")
            sources = value;
        else if (a == "--content")
            content = value;
        else if (a == "--out")
            out = value;
        else
            return false;
        return true;
    });
    if (!read) return 2;
    if (sources.empty() || content.empty() || out.empty()) {
        PrintUsage();
        return 2;
    }
    std::string error;
    // Write gives the path of the asset or nothing; only whether there is one matters here.
    if (!Contentc::TableWriter::Write(sources, content, out, &error)) {
        std::fprintf(stderr, "contentc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a command this is the empty text, which matches none of the names below and ends in
    // the usage text with code 2. Asking for help prints the same text but returns 0.
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "bundles") return Bundles(argc, argv);
    if (command == "tables") return Tables(argc, argv);
    if (command == "--help" || command == "-h") {
        PrintUsage();
        return 0;
    }
    PrintUsage();
    return 2;
}
