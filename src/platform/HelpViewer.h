#pragma once
// The program's help window: shows the help file (HTML) beside the program.
#include <QPointer>
#include <QString>
#include <QWidget>

class QWidget;

namespace dunmor {

class HelpViewer {
public:
    static constexpr int kQuit = 2;      // closes the help window
    static constexpr int kContents = 3;  // shows the contents

    // Carries out a help command for the file; false when the file cannot be shown.
    bool Command(QWidget* owner, const QString& helpFile, int command);
    // The help window, while it is open; nullptr otherwise.
    QWidget* Window() const { return window_.data(); }

private:
    QPointer<QWidget> window_;
};

}  // namespace dunmor
