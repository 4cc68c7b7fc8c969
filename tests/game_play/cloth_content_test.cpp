// The clothes of every shipped level fold as cloth: each move starts from the pose in which the
// move before it left the part, a move back retraces its move exactly, and neither in the
// folded item nor while a part is part-way through a move do two pieces of cloth of one item
// pass through each other.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/level.h"
#include "platform/animation/animator_controller.h"
#include "platform/object/scene_object.h"
#include "platform/render/cloth_mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

// What a clip does to a part at one time: the weights of each cloth and where each grip lies.
struct PartPose {
    std::vector<std::vector<float>> weights;  // per cloth renderer, by blend-shape index
    std::vector<Vec3> grips;                  // per animated child without cloth, local position
};

// Returns null when the part has no animator or controller, or no state of that name; the clip
// stays owned by the controller.
const AnimationClip* ClipOf(const FoldablePart& part, const std::string& state) {
    const auto* animator = part.GetComponent<Animator>();
    if (!animator || !animator->controller) return nullptr;
    for (const auto& s : animator->controller->states)
        if (s.name == state) return s.clip.get();
    return nullptr;
}

// The order of this list matters: PartPose::weights is indexed by it, in Sample, in Flat and where
// the second test pairs each cloth with its weights.
std::vector<SkinnedMeshRenderer*> Cloths(const FoldablePart& part) {
    return part.GetComponentsInChildren<SkinnedMeshRenderer>(true);
}

// Takes time as a fraction of the clip, 0 for its start and 1 for its end, so clips of different
// lengths can be compared.
PartPose Sample(const FoldablePart& part, const AnimationClip& clip, float time) {
    PartPose pose;
    for (SkinnedMeshRenderer* cloth : Cloths(part)) {
        const Mesh& mesh = *cloth->sharedMesh;
        // Each blend shape starts at 0, so one that the clip does not animate counts as unweighted
        // rather than missing.
        std::vector<float> w(static_cast<size_t>(mesh.blendShapeCount()), 0.0f);
        // Tracks are matched to cloths by the name of the renderer's object.
        if (const AnimationTrack* track = clip.FindTrack(cloth->GetName()))
            for (size_t c = 0; c < track->blendShapes.size(); ++c) {
                const int index = mesh.GetBlendShapeIndex(track->blendShapes[c].name);
                // A track may name a shape that this mesh lacks; its negative index must not reach
                // the array.
                if (index >= 0) w[static_cast<size_t>(index)] = track->SampleBlendShape(c, time * clip.length);
            }
        pose.weights.push_back(std::move(w));
    }
    // Grips are collected in track order and tracks without a position add none, so two poses line
    // up only if their clips list the grip tracks in the same order.
    for (const AnimationTrack& track : clip.tracks)
        if (auto p = track.SamplePosition(time * clip.length)) pose.grips.push_back(*p);
    return pose;
}

// The part as it lies before any move: no weights, grips where the template puts them.
PartPose Flat(const FoldablePart& part, const AnimationClip& anyClip) {
    // The clip serves only to tell which children are grips and in which order; none of its values
    // are sampled, so the result matches the layout that Sample returns.
    PartPose pose;
    for (SkinnedMeshRenderer* cloth : Cloths(part))
        pose.weights.emplace_back(static_cast<size_t>(cloth->sharedMesh->blendShapeCount()), 0.0f);
    for (const AnimationTrack& track : anyClip.tracks) {
        if (!track.animatesPosition()) continue;
        // Only direct children are searched, by a name equal to the track's path. A grip that is
        // not found is left out, and Same then reports a difference in count.
        for (const auto* child : part.transform().children())
            if (child->sceneObject().GetName() == track.path) pose.grips.push_back(child->localPosition);
    }
    return pose;
}

::testing::AssertionResult Same(const PartPose& a, const PartPose& b) {
    // The counts are checked first because the loops below index b by a's sizes. The number of
    // shapes per cloth is not compared, so both poses must come from the same part.
    if (a.weights.size() != b.weights.size() || a.grips.size() != b.grips.size())
        return ::testing::AssertionFailure() << "different cloths or grips";
    for (size_t c = 0; c < a.weights.size(); ++c)
        for (size_t i = 0; i < a.weights[c].size(); ++i)
            if (std::fabs(a.weights[c][i] - b.weights[c][i]) > 0.01f)
                return ::testing::AssertionFailure()
                       << "cloth " << c << " shape " << i << ": " << a.weights[c][i] << " against " << b.weights[c][i];
    // Grips are compared by distance, allowing for rounding in the sampled curves.
    for (size_t g = 0; g < a.grips.size(); ++g)
        if ((a.grips[g] - b.grips[g]).Magnitude() > 1e-4f) return ::testing::AssertionFailure() << "grip " << g;
    return ::testing::AssertionSuccess();
}

// Cloth in the fold controller's space, in columns of 2 cm: in each column the layers of the
// cloth, as height spans (points less than a thickness and a bit apart belong to one span).
constexpr float kCell = 0.02f;
using Spans = std::vector<std::pair<float, float>>;
using Columns = std::map<std::pair<int, int>, Spans>;

// Blends the mesh with the given weights and sorts its vertices into columns. Both transforms are
// applied so that cloths with different parents end up in the foldable's one space, where their
// columns can be compared.
Columns ColumnsOf(const Foldable& foldable, const SkinnedMeshRenderer& cloth, const std::vector<float>& weights) {
    BlendedMesh blended;
    SkinnedMeshRenderer::Blend(*cloth.sharedMesh, weights, blended);
    const auto* generated = ObjectCast<ClothMesh>(cloth.sharedMesh.get());
    // The gap follows the cloth's own thickness; a mesh that is not a ClothMesh is taken as 0.02
    // thick, which gives 0.024.
    const float gap = 1.2f * (generated ? generated->thickness : 0.02f);
    std::map<std::pair<int, int>, std::vector<float>> heights;
    for (Vec3 v : blended.vertices) {
        const Vec3 p = foldable.transform().InverseTransformPoint(cloth.transform().TransformPoint(v));
        // Rounding down matters around zero: x -0.01 falls in column -1 and 0.01 in column 0,
        // while a plain cast would put both in column 0.
        heights[{static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.z / kCell))}].push_back(p.y);
    }
    Columns out;
    for (auto& [cell, ys] : heights) {
        // The loop below compares each height with the last span only, so they must be ascending.
        // With a gap of 0.012, heights 0, 0.01 and 0.05 give the spans 0..0.01 and 0.05..0.05.
        std::sort(ys.begin(), ys.end());
        Spans spans{{ys.front(), ys.front()}};
        for (float y : ys) {
            if (y - spans.back().second > gap) spans.push_back({y, y});
            else spans.back().second = y;
        }
        out[cell] = std::move(spans);
    }
    return out;
}

// Looks at the cell and its eight neighbours. The two cloths need not share a cell: one on the
// left and the other on the right is enough, which is how a seam looks.
bool Near(const Columns& a, const Columns& b, std::pair<int, int> cell) {
    bool inA = false, inB = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            inA = inA || a.count({cell.first + dx, cell.second + dz});
            inB = inB || b.count({cell.first + dx, cell.second + dz});
        }
    return inA && inB;
}

// The fold lines of an item's cloths: at a fold's edge the layers curl round each other, one
// loop inside the next, which columns cannot tell from a crossing.
bool AtAFoldEdge(std::pair<int, int> cell, const std::vector<ClothFold>& folds) {
    // Adding a half takes the middle of the column: cell 3 becomes 0.07.
    const float x = (static_cast<float>(cell.first) + 0.5f) * kCell, z = (static_cast<float>(cell.second) + 0.5f) * kCell;
    for (const ClothFold& f : folds) {
        const Vec2 n = f.normal.Normalized();
        // This is the distance from the fold line, which is treated as endless. The normal has to
        // be of unit length for that, and the y of the fold's point is compared with z, as folds
        // are given in the plane of the flat cloth. The band reaches a little over two columns to
        // each side.
        if (std::fabs((x - f.point.x) * n.x + (z - f.point.y) * n.y) < 0.045f) return true;
    }
    return false;
}

// Columns where both cloths hold layers at overlapping heights, leaving out the seams (where
// the two lay side by side before any fold) and the folds' edges. "" when none.
std::string Crossings(const Columns& a, const Columns& b, const Columns& flatA, const Columns& flatB,
                      const std::vector<ClothFold>& folds) {
    constexpr float kTolerance = 0.0005f;
    int crossings = 0;
    std::string first;
    for (const auto& [cell, spansA] : a) {
        auto it = b.find(cell);
        // The seam is judged on the flat columns, not on the current ones, so cloths that only
        // meet after a move are still compared.
        if (it == b.end() || Near(flatA, flatB, cell) || AtAFoldEdge(cell, folds)) continue;
        for (const auto& span : spansA)
            for (const auto& other : it->second) {
                // Spans 0..0.010 and 0.008..0.020 overlap by 0.002 and count. Spans that lie apart
                // give a negative number, and layers that merely touch stay within the tolerance.
                const float overlap = std::min(span.second, other.second) - std::max(span.first, other.first);
                if (overlap <= kTolerance) continue;
                // The heights are kept for the first overlap only; later ones just add to the
                // count.
                if (crossings++ == 0)
                    first = "at x " + std::to_string(cell.first * kCell) + ", z " + std::to_string(cell.second * kCell) +
                            ": " + std::to_string(span.first) + ".." + std::to_string(span.second) + " and " +
                            std::to_string(other.first) + ".." + std::to_string(other.second);
            }
    }
    return crossings ? std::to_string(crossings) + " columns, first " + first : "";
}

class ClothContent : public tidyfold_test::ShippedGameTest {};

// Treats each part's fold situations as moves between progress states and compares the sampled
// poses wherever two moves meet in a state. This matters in play: a pose that differs there would
// make the cloth jump when the next move starts.
TEST_F(ClothContent, EachMoveStartsWhereTheLastEndedAndAMoveBackRetracesIt) {
    // The list of templates is read from the manager after a first build; the loop then builds
    // each one, index 0 included.
    Build(0);
    const int templates = static_cast<int>(Manager().levels.size());
    for (int index = 0; index < templates; ++index) {
        Build(index);
        SCOPED_TRACE(Manager().levels[static_cast<size_t>(index)].Load()->GetName());
        for (auto& item : Manager().items)
            for (auto& part : item->FoldController()->foldables) {
                SCOPED_TRACE(item->GetName() + " / " + part->GetName());
                const auto& rows = part->foldSituations;
                ASSERT_FALSE(rows.empty());
                const PartPose flat = Flat(*part, *ClipOf(*part, rows.front().animationName));
                for (const FoldSituation& row : rows) {
                    SCOPED_TRACE(row.animationName);
                    const AnimationClip* clip = ClipOf(*part, row.animationName);
                    ASSERT_NE(clip, nullptr);
                    const PartPose start = Sample(*part, *clip, 0), end = Sample(*part, *clip, 1);
                    // The part has just been built and not moved, so its progress is still the
                    // starting state, and a move out of that state must begin with flat cloth.
                    if (row.startProgress == part->progress) {
                        EXPECT_TRUE(Same(start, flat)) << "from the flat cloth";
                    }
                    // The row is also compared with itself, which does no harm: its end equals its
                    // own end.
                    for (const FoldSituation& other : rows) {
                        const AnimationClip* next = ClipOf(*part, other.animationName);
                        // If this move leads from state A to B and the other starts in B, the
                        // other's first pose must be this one's last.
                        if (other.startProgress == row.endProgress) {
                            EXPECT_TRUE(Same(Sample(*part, *next, 0), end)) << other.animationName << " starts here";
                        }
                        // Two moves can reach one state by different ways, and a move that follows
                        // cannot tell which was played, so both must end in the same pose.
                        if (other.endProgress == row.endProgress) {
                            EXPECT_TRUE(Same(Sample(*part, *next, 1), end)) << other.animationName << " ends here too";
                        }
                        // For the exact reverse of this move, the pose at 0.2 is held against this
                        // one's at 0.8, and so on through the clip.
                        if (other.startProgress == row.endProgress && other.endProgress == row.startProgress) {
                            for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
                                EXPECT_TRUE(Same(Sample(*part, *next, t), Sample(*part, *clip, 1 - t)))
                                    << other.animationName << " retraces it at " << t;
                        }
                    }
                }
            }
    }
}

// Checks pairs of cloths within one item, first with both folded and then with one part-way
// through a move while the other lies still, flat or folded. Two parts moving at the same time are
// not covered.
TEST_F(ClothContent, NoTwoPiecesOfAnItemPassThroughEachOtherFoldedOrWhileFolding) {
    Build(0);
    const int templates = static_cast<int>(Manager().levels.size());
    std::map<std::string, bool> checkedGarment;  // one check per garment: its meshes are shared
    for (int index = 0; index < templates; ++index) {
        Build(index);
        for (auto& item : Manager().items) {
            const Foldable& foldable = *item->FoldController();
            auto cloths = item->GetComponentsInChildren<SkinnedMeshRenderer>(true);
            if (cloths.empty()) continue;
            // The name of the first cloth's mesh stands for the whole garment, so a garment that
            // returns in a later template is skipped.
            const std::string key = cloths.front()->sharedMesh->GetName();
            // Looking up a new key inserts it as false, so the map's size at the end is the number
            // of different garments.
            if (checkedGarment[key]) continue;
            checkedGarment[key] = true;
            SCOPED_TRACE(Manager().levels[static_cast<size_t>(index)].Load()->GetName() + " / " + item->GetName());
            // Folds are gathered from all cloths of the item, since the layers of one cloth may
            // curl round the edge of another's fold.
            std::vector<ClothFold> folds;
            for (const SkinnedMeshRenderer* cloth : cloths)
                if (const auto* generated = ObjectCast<ClothMesh>(cloth->sharedMesh.get()))
                    folds.insert(folds.end(), generated->folds.begin(), generated->folds.end());

            // Each cloth flat, folded (its part at the end of its correct move) and part-way
            // through each of its part's moves.
            struct Piece {
                const FoldablePart* part;
                const SkinnedMeshRenderer* cloth;
                size_t slot;
                Columns flat, folded;
                std::vector<std::pair<std::string, Columns>> moving;
            };
            // The pieces point into the level as built, so the list must not outlive this round of
            // the loop.
            std::vector<Piece> pieces;
            for (auto& part : foldable.foldables) {
                const auto partCloths = Cloths(*part);
                const AnimationClip* correct = ClipOf(*part, part->correctMove);
                ASSERT_NE(correct, nullptr) << part->correctMove;
                // The pose is sampled once per part and holds the weights of all its cloths, in
                // the order of partCloths.
                const PartPose folded = Sample(*part, *correct, 1);
                for (size_t c = 0; c < partCloths.size(); ++c) {
                    Piece piece{part.get(), partCloths[c], c, {}, {}, {}};
                    // The weights of the flat cloth are zeros, as many as the mesh has shapes.
                    piece.flat = ColumnsOf(foldable, *partCloths[c], std::vector<float>(folded.weights[c].size(), 0.0f));
                    piece.folded = ColumnsOf(foldable, *partCloths[c], folded.weights[c]);
                    // Each move is sampled at three points between its ends; with four moves, a
                    // cloth gets twelve sets of columns.
                    for (const FoldSituation& row : part->foldSituations)
                        for (float t : {0.3f, 0.5f, 0.7f})
                            piece.moving.emplace_back(
                                row.animationName + " at " + std::to_string(t),
                                ColumnsOf(foldable, *partCloths[c],
                                          Sample(*part, *ClipOf(*part, row.animationName), t).weights[c]));
                    pieces.push_back(std::move(piece));
                }
            }
            // Both orders of a pair are visited, because p moves while q rests and the roles must
            // be swapped too. Three pieces make six such pairs.
            for (size_t a = 0; a < pieces.size(); ++a)
                for (size_t b = 0; b < pieces.size(); ++b) {
                    if (a == b) continue;
                    const Piece& p = pieces[a];
                    const Piece& q = pieces[b];
                    SCOPED_TRACE(p.cloth->sceneObject().transform().parent()->sceneObject().GetName() + "/" +
                                 p.cloth->GetName() + " against " +
                                 q.cloth->sceneObject().transform().parent()->sceneObject().GetName() + "/" +
                                 q.cloth->GetName());
                    // With both folded the check is symmetric, so it runs once per pair: three
                    // times for three pieces.
                    if (a < b) {
                        EXPECT_EQ(Crossings(p.folded, q.folded, p.flat, q.flat, folds), "") << "folded";
                    }
                    if (p.part == q.part) continue;  // pieces of one part move together
                    for (const auto& [when, columns] : p.moving) {
                        // The flat columns of both pieces are passed each time, since they mark
                        // the seam, whatever pose is being checked.
                        EXPECT_EQ(Crossings(columns, q.flat, p.flat, q.flat, folds), "") << when << ", the other flat";
                        EXPECT_EQ(Crossings(columns, q.folded, p.flat, q.flat, folds), "") << when << ", the other folded";
                    }
                }
        }
    }
    // Guards against a run that passes because it found hardly any cloth to check.
    EXPECT_GE(checkedGarment.size(), 10u) << "ten kinds of garment";
}

}  // namespace
