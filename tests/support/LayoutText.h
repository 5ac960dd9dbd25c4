#pragma once

#include "platform/forms/Form.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// The colour a control fills itself with, as the tables write colours (0x00BBGGRR); none where
// what lies beneath shows through.
inline QString backText(const QWidget* control)
{
    QPalette::ColorRole role = control->backgroundRole();
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractScrollArea*>(control))
        role = QPalette::Base;
    else if (!control->autoFillBackground())
        return {};
    const QColor colour = control->palette().color(role);
    const uint bgr = uint(colour.blue()) << 16 | uint(colour.green()) << 8 | uint(colour.red());
    return QStringLiteral(" back 0x") + QString::number(bgr, 16).toUpper().rightJustified(8, u'0');
}

// A shown window's layout, one line a control in its table's order: key, class, place in the
// client area and size in pixels, face, fill, and whether it is hidden. The first line is the
// window's own: its name, class and client size.
inline QStringList layoutText(const platform::Form& form)
{
    const QWidget* client = form.client();
    QStringList lines {QStringLiteral("%1 %2 %3x%4")
                               .arg(form.objectName(), QLatin1String(form.metaObject()->className()))
                               .arg(client->width())
                               .arg(client->height())};
    for (const QWidget* control : form.tableControls()) {
        const QPoint at = control->mapTo(client, QPoint(0, 0));
        const QFont face = control->font();
        lines << QStringLiteral("%1 %2 %3,%4 %5x%6 %7pt%8%9%10")
                         .arg(platform::controlKey(control), QLatin1String(control->metaObject()->className()))
                         .arg(at.x())
                         .arg(at.y())
                         .arg(control->width())
                         .arg(control->height())
                         .arg(face.pointSizeF())
                         .arg(face.bold() ? QStringLiteral(" bold") : QString(), backText(control),
                              control->isVisibleTo(&form) ? QString() : QStringLiteral(" hidden"));
    }
    return lines;
}

// Where two layouts part: each line that differs, as "-" what was expected and "+" what is.
inline QString layoutDifference(const QStringList& expected, const QStringList& actual)
{
    QStringList lines;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString was = expected.value(i), is = actual.value(i);
        if (was == is)
            continue;
        if (i < expected.size())
            lines << u'-' + was;
        if (i < actual.size())
            lines << u'+' + is;
    }
    return lines.join(u'\n');
}

}  // namespace testsupport
