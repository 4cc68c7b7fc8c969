#include "platform/runtime/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/tidyfold_identity.h"
#include "support/temp_data_folder.h"

namespace {

using platform::Application;
using platform::ApplicationIdentity;

// Sets the application's identity for one test, and puts back the one before.
class ScopedIdentity {
public:
    explicit ScopedIdentity(const ApplicationIdentity& identity) : old_(Application::identity()) {
        Application::setIdentity(identity);
    }
    ~ScopedIdentity() { Application::setIdentity(old_); }

private:
    ApplicationIdentity old_;
};

// Sets an environment variable for one test, and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// With no data path set, the data lives in the game's data folder in XDG_DATA_HOME, else under
// HOME, joined with one separator whether or not the variable ends in one; the folder is made on
// the way. Tidyfold's is where it has always been.
TEST(ApplicationTest, TheDefaultDataPathFollowsTheEnvironmentAndTheGame) {
    TempDataFolder folder;
    const std::string root = folder.Path();
    ApplicationIdentity other;
    other.dataFolder = "games/other";
    const struct {
        ApplicationIdentity identity;
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {tidyfold::TidyfoldIdentity(), root + "/xdg", root, root + "/xdg/tidyfold"},
        {tidyfold::TidyfoldIdentity(), root + "/xdg/", root, root + "/xdg/tidyfold"},
        {tidyfold::TidyfoldIdentity(), std::string(), root, root + "/.local/share/tidyfold"},
        {tidyfold::TidyfoldIdentity(), std::nullopt, root + "/", root + "/.local/share/tidyfold"},
        {other, root + "/xdg", root, root + "/xdg/games/other"},
        {other, std::nullopt, root, root + "/.local/share/games/other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedIdentity identity(c.identity);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        Application::setPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(FileExists(c.expected));
    }
    Application::setPersistentDataPath(root);
}

// A data folder found from one game's identity is not kept for the next one; a folder that was
// set is.
TEST(ApplicationTest, ANewIdentityFindsItsOwnFoldersButKeepsTheSetOnes) {
    TempDataFolder folder;
    const std::string root = folder.Path();
    ScopedVariable xdg("XDG_DATA_HOME", root);
    ScopedIdentity tidyfold(tidyfold::TidyfoldIdentity());
    Application::setPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), root + "/tidyfold");
    ApplicationIdentity second;
    second.dataFolder = "second";
    Application::setIdentity(second);
    EXPECT_EQ(Application::persistentDataPath(), root + "/second");

    Application::setPersistentDataPath(root + "/chosen");
    Application::setIdentity(tidyfold::TidyfoldIdentity());
    EXPECT_EQ(Application::persistentDataPath(), root + "/chosen");
    Application::setPersistentDataPath(root);
}

// The folders are names under $XDG_DATA_HOME and <prefix>/share: none may lead out of them.
TEST(ApplicationTest, AnIdentityWhoseFoldersLeadOutIsRefused) {
    const ApplicationIdentity before = Application::identity();
    for (const char* folder : {"", "/tmp/game", "../game", "game/../../x"}) {
        SCOPED_TRACE(folder);
        ApplicationIdentity data;
        data.dataFolder = folder;
        EXPECT_THROW(Application::setIdentity(data), std::invalid_argument);
        ApplicationIdentity assets;
        assets.assetsFolder = folder;
        EXPECT_THROW(Application::setIdentity(assets), std::invalid_argument);
    }
    EXPECT_EQ(Application::identity().dataFolder, before.dataFolder);
}

}  // namespace
