// qvpack: makes, lists and checks packages and firmware images (see README.md).
#include "host/packer/packer.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

using namespace qv::packer;

// The options write straight into this object and the callbacks read it during the parse, so it
// must outlive the parser's use of it. Subcommands can share the input and output because only one
// command runs at a time.
struct Arguments {
    PackageRecipe recipe;
    qv::package::FirmwareHeader firmware;
    std::string input;
    std::string output;
};

// Adds one kind of package with the options that all kinds share, and returns it so that the
// caller can add more or tighten them. An empty descriptor means that the folder needs no
// particular file.
CLI::App* AddPackageKind(CLI::App& make, Arguments& arguments, const std::string& name, const std::string& what,
                         const std::string& descriptor = {})
{
    CLI::App* kind = make.add_subcommand(name, what);
    kind->add_option("folder", arguments.recipe.folder, "The files to pack")->required();
    kind->add_option("output", arguments.output, "The package to write")->required();
    kind->add_option("--for", arguments.recipe.dataVersion, "The devices that accept it: MAKER[_PRODUCT[_VERSION]]");
    // The callback runs during the parse, long after this function has returned, so the descriptor
    // is captured by value; the arguments belong to Run and can be held by reference.
    return kind->callback([&arguments, descriptor] {
        arguments.recipe.descriptor = descriptor;
        MakePackage(arguments.recipe, arguments.output);
    });
}

void AddMake(CLI::App& app, Arguments& arguments)
{
    CLI::App& make = *app.add_subcommand("make", "Make a package or a firmware image")->require_subcommand(1);

    CLI::App* system = AddPackageKind(make, arguments, "system", "System files, for the launcher to install");
    system->add_flag("--clean", arguments.recipe.clean, "Empty the system volume first");
    // The option may be repeated, but takes one value each time. Otherwise it would swallow what
    // follows: in "--delete old.txt folder out.dat" the last two are the folder and the output.
    system->add_option("--delete", arguments.recipe.deletions, "Delete this file, or the files in this folder, first")
        ->allow_extra_args(false);
    system->add_option("--dump", arguments.recipe.dumpTo, "Afterwards copy the system folder to this device path");

    // The other kinds leave --for optional; a skin must say which devices accept it.
    AddPackageKind(make, arguments, "skin", "A skin (*.skn)", "Config.ini")->get_option("--for")->required();
    AddPackageKind(make, arguments, "program", "A user program", "Index.ini");
    AddPackageKind(make, arguments, "patch", "A patch of the system", "Index.ini");

    CLI::App* firmware = make.add_subcommand("firmware", "A firmware image (*.qv)");
    firmware->add_option("payload", arguments.input, "What is to be written to the flash store")->required();
    firmware->add_option("output", arguments.output, "The image to write")->required();
    firmware->add_option("--manufacturer", arguments.firmware.manufacturer, "As in the device's Config.ini")
        ->required();
    firmware->add_option("--product", arguments.firmware.productId, "As in the device's Config.ini")->required();
    firmware->add_option("--version", arguments.firmware.version, "TEST_VERSION suits every device")->required();
    // The header is filled in by the three options above, except for its check code, which
    // MakeFirmware works out from the payload.
    firmware->callback([&] { MakeFirmware(arguments.input, arguments.firmware, arguments.output); });
}

int Run(int argc, char** argv)
{
    Arguments arguments;
    CLI::App app("Makes, lists and checks the device's packages and firmware images.", "qvpack");
    app.require_subcommand(1);
    AddMake(app, arguments);

    CLI::App* list = app.add_subcommand("list", "Print what a package or an image holds");
    list->add_option("file", arguments.input)->required();
    list->callback([&] { List(arguments.input, std::cout); });

    CLI::App* check = app.add_subcommand("check", "Check a package or an image as the device would");
    check->add_option("file", arguments.input)->required();
    check->callback([&] {
        // Check throws when anything is wrong, so the OK below is printed only for a file that
        // passed.
        Check(arguments.input);
        std::cout << arguments.input << ": OK\n";
    });

    try {
        // Parsing also runs the callback of the chosen command, so the work itself happens in
        // here. Its failures are not parse errors and go on to main().
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help arrives here as well; exit() prints the fitting text and returns zero
        // for help and another code for a real mistake.
        return app.exit(error);
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Every refusal from the packer ends here as one message with the tool's name before it.
        std::cerr << "qvpack: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
