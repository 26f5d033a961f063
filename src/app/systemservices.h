/*
 * Declares the system-backed Clock, RandomSource and Dialogs, and bundles one of each in
 * SystemServices, which hands out a Services value pointing at them. Those pointers are valid only
 * while the SystemServices object lives, so it must outlive every Services value obtained from it.
 */
#pragma once

#include "services.h"

#include <QElapsedTimer>
#include <random>

class SystemClock : public Clock {
public:
    SystemClock() { m_timer.start(); }
    // Milliseconds since construction, unaffected by changes to the wall clock.
    qint64 monotonicMs() const override { return m_timer.elapsed(); }
    qint64 wallMs() const override;

private:
    QElapsedTimer m_timer;
};

class SystemRandom : public RandomSource {
public:
    SystemRandom() = default;
    // A fixed seed makes draw() give the same sequence on each run.
    explicit SystemRandom(quint64 seed)
        : m_engine(seed) {}
    void randomize() override;
    double draw() override;

private:
    std::mt19937_64 m_engine{std::random_device{}()};
};

class MessageBoxDialogs : public Dialogs {
public:
    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title) override;
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;
    bool choosePrinter(QPrinter &printer) override;
};

// The real clock, random generator and message boxes, ready to hand out.
struct SystemServices {
    SystemClock clock;
    SystemRandom random;
    MessageBoxDialogs dialogs;

    Services services() {
        Services s;
        s.clock = &clock;
        s.random = &random;
        s.dialogs = &dialogs;
        return s;
    }
};
