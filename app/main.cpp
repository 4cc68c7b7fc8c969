// tidyfold: the game. Opens a window and plays, or runs headless for tests and the bot.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "app/app_options.h"
#include "app/run_game.h"
#include "app/tidyfold_identity.h"
#include "platform/runtime/application.h"

int main(int argc, char** argv) {
    platform::Application::setIdentity(tidyfold::TidyfoldIdentity());
    // Options not given keep the defaults of AppOptions. The optional ones stay empty, so RunGame
    // can tell a missing value from a given one.
    tidyfold::AppOptions options;
    CLI::App cli{"Tidyfold: drag clothes onto the desk, fold them with swipes, store them in the wardrobe."};
    // TIDYFOLD_VERSION must expand to a string literal, since it is joined to the text at compile
    // time.
    cli.set_version_flag("--version", "tidyfold " TIDYFOLD_VERSION, "print the version and exit");
    cli.add_flag("--headless", options.headless, "run without a window at a fixed time step");
    cli.add_option("--frames", options.frames, "stop after N frames (headless default: 600)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--autoplay", options.autoplayLevels, "let the bot play N levels through pointer input")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--autoplay-screen", options.autoplayScreenLevels,
                   "let the screen bot play N levels from the hint arrows and the landing mark alone")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--seed", options.seed, "seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "folder for preferences, saves and logs");
    cli.add_option("--assets", options.assetsDir, "folder of the game's assets");
    cli.add_option("--screenshot", options.screenshot, "render a frame to this PNG file and quit");
    // Kept as text here; RunGame splits it and refuses a malformed size with status 2.
    cli.add_option("--size", options.size, "window or screenshot size WxH (default 540x1170)");
    cli.add_flag("--editor", options.editor, "run as inside the editor (save files under Assets/)");
    cli.add_flag("--debug", options.debug, "a developer's run: show the debug button and the frame-rate label");
    cli.add_flag("--validate", options.validate, "load every scene, template and asset and report errors");
    cli.add_option("--level", options.level, "build the level with this template number (1 = the first)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    // Unlike the other counts, this one may be 0, which is also its default.
    cli.add_option("--bot-frames", options.botFrames, "--screenshot: let the bot play N frames before the picture")
        ->check(CLI::Range(0, tidyfold::kMaxBotFrames));
    // Kept as text too: ParseFoldPose reads the entries in RunGame, in the order given, and the
    // first bad one stops the program.
    cli.add_option("--pose", options.poses,
                   "--screenshot: put a fold part at a point of a move, ITEM/PART:MOVE:TIME (repeatable)");
    // The macro returns from main with the library's exit status for --help, --version and any
    // value that fails its check, so RunGame runs only after a successful parse.
    CLI11_PARSE(cli, argc, argv);
    return tidyfold::RunGame(options);
}
