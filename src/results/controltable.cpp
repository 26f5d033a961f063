/*
 * Turns layout tables of ControlSpec into widgets. The factory functions fill in specs, and build
 * creates each control in table order, names it, places it in twips, gives each picture its art
 * and finally raises the buttons. textFlags and ink are also used by the printed page, so labels
 * are laid out the same way on screen and on paper.
 */
#include "controltable.h"

#include "app/art.h"
#include "app/imagebox.h"
#include "app/lineshape.h"
#include "app/look.h"
#include "app/twips.h"
#include "app/wrappingbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

// An element of a control array gets twips::arrayName of its name and index; with index -1 the
// plain name is used.
QString ControlSpec::objectName() const {
    const QString base = QString::fromUtf8(name);
    return index < 0 ? base : twips::arrayName(base, index);
}

namespace controls {

ControlSpec button(const char *name, QRect rect, const char *caption, double pointSize,
                   const char *family) {
    // Only kind and name are given; every other field keeps its default from the struct.
    ControlSpec s{ControlSpec::Kind::Button, name};
    s.rect = rect;
    s.text = caption;
    s.pointSize = pointSize;
    s.family = family;
    return s;
}

ControlSpec label(const char *name, QRect rect, const char *text, double pointSize,
                  Qt::Alignment alignment, ControlSpec::Ink ink) {
    ControlSpec s{ControlSpec::Kind::Label, name};
    s.rect = rect;
    s.text = text;
    s.pointSize = pointSize;
    s.alignment = alignment;
    s.ink = ink;
    return s;
}

ControlSpec image(const char *name, int index, QRect rect, const char *art) {
    ControlSpec s{ControlSpec::Kind::Image, name};
    s.index = index;
    s.rect = rect;
    s.text = art;
    return s;
}

ControlSpec textBox(const char *name, QRect rect, double pointSize) {
    ControlSpec s{ControlSpec::Kind::TextBox, name};
    s.rect = rect;
    s.pointSize = pointSize;
    s.alignment = Qt::AlignCenter;
    return s;
}

ControlSpec line(const char *name, QPoint from, QPoint to) {
    ControlSpec s{ControlSpec::Kind::Line, name};
    // The empty rectangle carries only the start point.
    s.rect = QRect(from, QSize(0, 0));
    s.lineTo = to;
    return s;
}

// AlignCenter contains AlignHCenter, so it becomes HCenter, Top and word wrap, and the vertical
// centring is dropped. AlignLeft | AlignVCenter is returned unchanged.
int textFlags(const ControlSpec &label) {
    // Centred texts start at the top and wrap at word boundaries inside
    // their width, so a long name is never cut at both ends.
    if (label.alignment.testFlag(Qt::AlignHCenter))
        return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    return int(label.alignment);
}

QColor ink(const ControlSpec &label) {
    return label.ink == ControlSpec::Ink::Grey ? look::labelText() : QColor(Qt::black);
}

namespace {
QWidget *create(QWidget *parent, const ControlSpec &spec) {
    const QString text = QString::fromUtf8(spec.text);
    switch (spec.kind) {
    case ControlSpec::Kind::Button: {
        // A caption too wide for its button goes onto two lines.
        auto *b = new WrappingButton(text, parent);
        look::styleButton(b, spec.pointSize);
        if (spec.family)
            look::setFont(b, look::font(spec.pointSize, true, QString::fromLatin1(spec.family)));
        return b;
    }
    case ControlSpec::Kind::Label: {
        auto *l = new QLabel(text, parent);
        // A typed name is shown as typed, never read as markup.
        l->setTextFormat(Qt::PlainText);
        const int flags = textFlags(spec);
        // Only the alignment bits go to the label; word wrap is set separately below.
        look::styleLabel(l, spec.pointSize,
                         Qt::Alignment(flags) & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask),
                         ink(spec));
        l->setWordWrap(flags & Qt::TextWordWrap);
        return l;
    }
    case ControlSpec::Kind::Image:
        // Its picture once it is placed, decoded for its size.
        return new ImageBox(parent, spec.objectName(), spec.index);
    case ControlSpec::Kind::TextBox: {
        auto *t = new QLineEdit(parent);
        look::setFont(t, look::font(spec.pointSize));
        t->setAlignment(spec.alignment);
        t->setMaxLength(std::numeric_limits<int>::max());
        return t;
    }
    case ControlSpec::Kind::Line:
        return new LineShape(parent, spec.objectName(), spec.rect.topLeft(), spec.lineTo);
    }
    // Reached only for a value outside the listed kinds.
    return nullptr;
}
} // namespace

void build(QWidget *parent, const std::vector<ControlSpec> &specs) {
    std::vector<QWidget *> buttons;
    for (const ControlSpec &spec : specs) {
        QWidget *w = create(parent, spec);
        w->setObjectName(spec.objectName());
        // Lines are not placed; their widget takes its position from the two points.
        if (spec.kind != ControlSpec::Kind::Line)
            twips::place(w, spec.rect);
        if (spec.kind == ControlSpec::Kind::Image)
            art::showIn(*static_cast<ImageBox *>(w), QString::fromUtf8(spec.text));
        if (spec.kind == ControlSpec::Kind::Button)
            buttons.push_back(w);
    }
    // Raised after everything is created, so each button lies above every label and picture, with
    // later buttons above earlier ones.
    for (QWidget *b : buttons)
        b->raise();
}

} // namespace controls
