/*
 * Plays one burst for each item that turns placeable. Start creates the pool; Update polls the
 * game manager's items, remembers newly placeable ones in placeable_, and plays a pooled copy at
 * the item's position. With no effect set, both do nothing.
 */
#include "game/placeable_sparkle.h"

#include <algorithm>

#include "game/game_manager.h"
#include "game/item.h"
#include "kestrix/pooling/particle_system_extensions.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/object/reflect.h"

namespace {

constexpr int kPooledSparkles = 2;  // one item after another, and the one before still fading
constexpr int kMostSparkles = 6;

}  // namespace

void PlaceableSparkle::Start() {
    if (sparkle.effect)
        Kestrix::PoolingManager::Instance().CreatePool(platform::Ref<platform::SceneObject>(&sparkle.effect->sceneObject()),
                                                       kPooledSparkles, kMostSparkles, false);
}

void PlaceableSparkle::Update() {
    if (!sparkle.effect) return;
    for (const auto& item : GameManager::Instance().items) {
        if (!item || !item->placeable) continue;
        // An item stays placeable over many frames; without this check it would get a new burst in
        // each of them.
        if (std::find(placeable_.begin(), placeable_.end(), item) != placeable_.end()) continue;
        // Recorded before a copy is requested, so an item for which the pool returns none is not
        // tried again next frame.
        placeable_.push_back(item);
        auto& pools = Kestrix::PoolingManager::Instance();
        auto copy = pools.GetObject(platform::Ref<platform::SceneObject>(&sparkle.effect->sceneObject()),
                                    item->transform().position(), sparkle.effect->transform().rotation(), nullptr);
        if (!copy) continue;
        Kestrix::ParticleSystemExtensions::SafePlay(
            platform::Ref<platform::ParticleSystem>(copy->sceneObject->GetComponent<platform::ParticleSystem>()));
        pools.QueueObjectRelease(copy, sparkle.lifeTime);
    }
}

BOOST_DESCRIBE_STRUCT(PlaceableSparkle, (platform::Behaviour), (sparkle))
TIDYFOLD_REFLECT_CLASS(PlaceableSparkle)
