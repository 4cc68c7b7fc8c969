#include "platform/runtime/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_data_folder.h"

namespace {

using platform::Application;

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

// With no data path set, the data lives in XDG_DATA_HOME, else under HOME, joined with one
// separator whether or not the variable ends in one; the folder is made on the way.
TEST(ApplicationTest, TheDefaultDataPathFollowsTheEnvironment) {
    TempDataFolder folder;
    const std::string root = folder.Path();
    const struct {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {root + "/xdg", root, root + "/xdg/tidyfold"},
        {root + "/xdg/", root, root + "/xdg/tidyfold"},
        {std::string(), root, root + "/.local/share/tidyfold"},
        {std::nullopt, root + "/", root + "/.local/share/tidyfold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        Application::setPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(FileExists(c.expected));
    }
    Application::setPersistentDataPath(root);
}

}  // namespace
