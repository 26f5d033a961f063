#pragma once

#include <QDeadlineTimer>

class QThreadPool;

// The program's own thread pools. Qt paints with its global pool, and a
// task there that waits for a nested map can starve it: on two cores a
// level's decoding and a results read each waited for a thread the other
// held, for good. So nothing of the program runs on the global pool.
//
// The rule: a task on an inner pool never waits for anything. Only tasks of
// an outer pool wait, and only on an inner pool, so at most the outer pool's
// threads wait at once while the inner one keeps working. No task waits on
// its own pool. A pool's threads carry its name (top -H, a debugger).
//
// Each pool lives as long as the process: a task stuck on a share that
// stopped answering must not make a destructor wait for it.
namespace pools {

// Outer: a level's preparation, which lists its folder and waits for the
// decoders. Four: only one level loads per screen, but a share that hangs
// holds a thread for each attempt until it answers again, and a level from
// another folder should still open meanwhile.
QThreadPool *levelSetup();

// Inner: decoding a level's pictures, and a picture made anew for a box
// grown larger. Two, as many as the cores of the computers in a school's
// room: decoding only computes, and more threads would take the window
// thread's turn.
QThreadPool *pictureDecoding();

// Outer: a whole merged read of the results (the teacher's overview, a
// child's hard words), which waits for its parts. Two: the overview and a
// child's start screen may read at the same time.
QThreadPool *resultsReading();

// Inner: the parts of a merged read (one published copy each) and the
// overview's replay of each child's answers. Four: a copy on a share is
// mostly a wait for the network, and four overlap those waits without
// crowding two cores when the replay computes.
QThreadPool *resultsParts();

// The library manager's photo reads for the preview. Two: a click on the
// next photo need not wait for a large one still being read.
QThreadPool *photos();

// Deriving a key from a teacher's password, slow on purpose. One: there is
// one login at a time, and it should leave the other core to the window.
QThreadPool *keys();

// One-off work at start-up: the font configuration and the session bus
// connection, begun side by side before the first window. Two, one each.
QThreadPool *startUp();

// Waits for every task of these pools until `deadline`; false when some
// were still running then (a share that does not answer). For the end of
// the program, which must never hang on a dead share.
bool waitForAll(QDeadlineTimer deadline);

} // namespace pools
