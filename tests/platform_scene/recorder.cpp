#include "recorder.h"

#include "platform/object/reflect.h"

namespace tidyfold_test {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Recorder::Awake() {
    // The whole scene or clone exists when Awake runs: the buddy reference resolves already.
    Calls().push_back("Awake " + label + (buddy ? " buddy=" + buddy->label : ""));
}

BOOST_DESCRIBE_STRUCT(Recorder, (platform::Behaviour), (label, buddy, targets, later, hits, Hit))

}  // namespace tidyfold_test

TIDYFOLD_REFLECT_CLASS(tidyfold_test::Recorder)
