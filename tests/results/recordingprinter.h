#pragma once

#include "printing/printer.h"

#include <QQueue>
#include <QStringList>

// Keeps the title of every document it is given and answers with the next
// outcome of a script (Printed once it is used up), as the printer `name`.
class RecordingPrinter : public Printer {
public:
    Result print(const PrintDocument &document) override {
        titles.append(document.title);
        const Outcome outcome = outcomes.isEmpty() ? Outcome::Printed : outcomes.dequeue();
        return {outcome, outcome == Outcome::NoPrinter ? QString() : name};
    }
    QQueue<Outcome> outcomes;
    QString name = QStringLiteral("Drucker im Klassenzimmer");
    QStringList titles;
};
