#pragma once
// FoldSettle: a fold part's finished move settles with a small ease: the item on the desk swells
// by `swell` across the desk and eases back (ease out back, a slight give past its size) over
// `seconds`. It watches the parts of the item lying on the desk and starts when a part takes a
// new situation; the fold itself, its timing and its animations stay as they are.
#include <string>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class FoldablePart;
class Item;

class FoldSettle : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(FoldSettle)

    FoldSettle() = default;
    FoldSettle(const FoldSettle& other) = default;

    float seconds = 0.25f;
    float swell = 0.05f;

    void Update() override;

    // The body's scale across the desk (x and z) `t` seconds into a settle.
    float ScaleAt(float t) const;

private:
    struct Watched {
        platform::Ref<FoldablePart> part;
        std::string situation;
    };
    void Watch(Item& item);

    platform::Ref<Item> item_;
    std::vector<Watched> parts_;
    platform::Ref<platform::Transform> body_;  // the item's fold controller's object
    platform::Vec3 rest_{1, 1, 1};
    float started_ = -1;
};
