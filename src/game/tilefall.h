#pragma once

// The letter tiles' fall from above the top edge (twips): all thirteen fall
// together, 20 twips a tick, until they rest in the lower half of the
// screen. A turn started mid-fall goes on from the height reached.
class TileFall {
public:
    static constexpr int tileSide = 735;
    static constexpr int step = 20;

    explicit TileFall(int clientHeight)
        : m_clientHeight(clientHeight) {}

    int top() const { return m_top; }
    bool hasLanded() const { return m_clientHeight - m_top < m_top; }
    // One tick; nothing once landed.
    void tick() {
        if (!hasLanded())
            m_top += step;
    }
    // Parked above the top edge again.
    void park() { m_top = -tileSide; }

private:
    int m_clientHeight;
    int m_top = -tileSide;
};
