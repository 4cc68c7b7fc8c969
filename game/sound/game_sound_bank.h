#pragma once
// The game's sounds, made from code soon after the first scene starts (no sound files ship): short,
// soft and warm. Fabric is filtered noise, success rises in soft tones, a refusal is low and
// muted. Each is scaled to a quiet peak of its own; the players of the sounds choose nothing
// louder.
#include <string_view>

class GameSoundBank {
public:
    static constexpr std::string_view kPick = "pick";             // an item lifted
    static constexpr std::string_view kDrop = "drop";             // an item laid on the desk
    static constexpr std::string_view kReject = "reject";         // a drop that sends the item back
    static constexpr std::string_view kRefuse = "refuse";         // a swipe that no fold move takes
    static constexpr std::string_view kWrongFold = "wrong-fold";  // every part moved, yet not folded
    static constexpr std::string_view kFold = "fold";             // the swish of a fold (a loop)
    static constexpr std::string_view kSnap = "snap";             // a part settling into its fold
    static constexpr std::string_view kPlaceable = "placeable";   // the item folded: a two-note chime
    static constexpr std::string_view kStore = "store";           // the item put in the wardrobe
    static constexpr std::string_view kWin = "win";               // the level won: a three-note arpeggio
    static constexpr std::string_view kGroupWin = "group-win";    // every tenth level won: a longer chime
    static constexpr std::string_view kStar = "star";             // a star counted in: a pop and a rising tone
    static constexpr std::string_view kRetry = "retry";           // on to the next level
    static constexpr std::string_view kLamp = "lamp";             // the floor lamp tapped
    static constexpr std::string_view kPlant = "plant";           // the plant tapped
    static constexpr std::string_view kButton = "button";         // a UI button
    static constexpr std::string_view kUnlock = "unlock";         // a reward appearing in the room: a bright rising chime

    GameSoundBank() = delete;

    // Adds every sound that Audio does not have yet, to be made when first played or by the audio
    // steps after the first frame (Audio::AddSoundLater).
    static void Load();
};
