#pragma once

#include "classroom/resultsplace.h"

class ResultsRecorder;

// Qt ends the program with exit() when the X connection breaks (the session
// gone, the server killed): main() never returns to end the results, only
// atexit handlers run. The results made here end in such a handler then,
// publishing a last time; otherwise when this goes, as before. Once either
// way. One at a time.
class ResultsAtExit {
public:
    explicit ResultsAtExit(const ResultsPlace &place);
    ~ResultsAtExit();
    ResultsAtExit(const ResultsAtExit &) = delete;
    ResultsAtExit &operator=(const ResultsAtExit &) = delete;

    ResultsRecorder &results() const { return *m_results; }

private:
    ResultsRecorder *m_results;
};
