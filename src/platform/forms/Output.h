#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Pages to paper and documents to files, neither waiting for the pupil: the desktop prints
// through the system's print dialog and saves through a file dialog; the browser cannot print
// and hands a saved document to the browser as a download.
namespace platform {

bool canPrint();

// Opens the print dialog over opener with the given page layout; once it has been accepted and
// has gone, paint draws the pages onto the printer, unless opener has gone first.
void printPages(QWidget* opener, const QString& documentName, const QPageLayout& pageLayout,
                std::function<void(QPagedPaintDevice&)> paint);

// Asks where to keep bytes, under the title and suggesting fileName in the user's documents
// (filter as a file dialog takes it), and writes them there. Then done, from the event loop once
// the asking has gone and unless opener has gone first: done(false, why) when they could not be
// written; nothing when the pupil cancels.
void saveFile(QWidget* opener, const QString& title, const QString& fileName, const QString& filter, const QByteArray& bytes,
              std::function<void(bool written, const QString& why)> done);

}  // namespace platform
