/*
 * Serves message and file dialogs with modal Qt widgets. InstallQtDialogs registers one service
 * object as the default; MessageDlg adds a caption and hands over to MessageBox, which answers
 * with the result code of the clicked button, while SaveFile and OpenFile answer with a path, or
 * nullopt when cancelled. Strings are UTF-8 outside and QString inside, converted by q. The
 * dialogs take the active window as parent, so the application object must exist before they are
 * used.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS" -> Qt name filters.
QString QtFilter(const std::string& filter) {
    const QStringList parts = q(filter).split('|');
    QStringList out;
    // Captions and patterns alternate, so the loop steps by two; a last caption without a pattern
    // is dropped, and an empty filter gives an empty result. "Images|*.png;*.jpg" becomes "Images
    // (*.png *.jpg)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return out.join(";;");
}

class QtDialogService final : public DialogService {
public:
    int MessageDlg(const std::string& text, MsgDlgType type, const MsgDlgButtons& buttons) override {
        return MessageBox(text, DialogCaption(type), type, buttons);
    }

    int MessageBox(const std::string& text, const std::string& caption, MsgDlgType type,
                   const MsgDlgButtons& buttons) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(q(caption));
        box.setText(q(text));
        switch (type) {
        case mtWarning: box.setIcon(QMessageBox::Warning); break;
        case mtError: box.setIcon(QMessageBox::Critical); break;
        case mtInformation: box.setIcon(QMessageBox::Information); break;
        case mtConfirmation: box.setIcon(QMessageBox::Question); break;
        case mtCustom: break;
        }
        // Pairs each button with its result code, because the box reports the click as a button
        // pointer.
        std::vector<std::pair<QPushButton*, int>> map;
        for (MsgDlgBtn b : buttons) {
            auto role = b == mbCancel || b == mbNo ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            map.emplace_back(box.addButton(QString::fromUtf8(ButtonCaption(b)), role), ButtonResult(b));
            // With an escape button set, Esc or closing the window counts as a click on Cancel.
            if (b == mbCancel) box.setEscapeButton(map.back().first);
        }
        // Without requested buttons an OK is added, which also keeps front() below valid.
        if (map.empty()) map.emplace_back(box.addButton("OK", QMessageBox::AcceptRole), mrOk);
        box.setDefaultButton(map.front().first);
        box.exec();
        for (auto& [button, result] : map)
            if (box.clickedButton() == button) return result;
        // Reached when the box was closed without a click on one of the listed buttons.
        return mrCancel;
    }

    std::optional<std::string> SaveFile(const FileDialogOptions& o) override {
        QFileDialog dlg(QApplication::activeWindow(), q(o.title), q(o.initialDir), QtFilter(o.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The overwrite question belongs to the caller, with its own text.
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!o.defaultExt.empty()) dlg.setDefaultSuffix(q(o.defaultExt));
        if (!o.fileName.empty()) dlg.selectFile(q(o.fileName));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first().toStdString();
    }

    std::optional<std::string> OpenFile(const FileDialogOptions& o) override {
        QFileDialog dlg(QApplication::activeWindow(), q(o.title), q(o.initialDir), QtFilter(o.filter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return dlg.selectedFiles().first().toStdString();
    }
};

}  // namespace

void InstallQtDialogs() {
    // Static, so that the registered pointer stays valid after this function returns.
    static QtDialogService service;
    SetDefaultDialogService(&service);
}

}  // namespace ui
