#include "spinner.h"

#include "kestrix/pooling/pooling_manager.h"
#include "platform/object/reflect.h"
#include "platform/runtime/time.h"

TIDYFOLD_REFLECT_CLASS(Spinner)

void Spinner::Start() {
    // At most three sparks at a time; each goes back on its own after its lifetime.
    Kestrix::PoolingManager::Instance().CreatePool(spark, 2, 3, false, sparkLifetime);
}

void Spinner::Update() {
    const float step = degreesPerSecond * platform::Time::deltaTime();
    const int quartersBefore = static_cast<int>(turned / 90);
    transform().Rotate({0, step, 0});
    turned += step;
    if (static_cast<int>(turned / 90) == quartersBefore) return;
    auto thrown = Kestrix::PoolingManager::Instance().GetObject(spark, transform().position(), transform().rotation());
    if (thrown) ++sparks;
}
