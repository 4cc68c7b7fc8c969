#pragma once
// IGUI: one row of the GUI debugger's watch list.

class IGUI {
public:
    virtual ~IGUI() = default;
    // Draws the row in the current immediate-mode GUI pass.
    virtual void Draw() = 0;
};
