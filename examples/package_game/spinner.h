#pragma once
// Turns its object and throws a pooled spark every quarter turn.
#include <boost/describe/class.hpp>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"

class Spinner : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Spinner)

    float degreesPerSecond = 90;
    platform::Ref<platform::SceneObject> spark;  // the effect's template, kept inactive
    float sparkLifetime = 0.5f;                  // seconds before a spark goes back to its pool

    float turned = 0;  // degrees so far
    int sparks = 0;

    void Start() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(Spinner, (platform::Behaviour), (degreesPerSecond, spark, sparkLifetime), (), ())
};
