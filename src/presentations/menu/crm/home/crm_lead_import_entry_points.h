#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class VDPrimaryTextButton;

// The ways a spreadsheet of leads reaches the import dialog, and the rules they share.
namespace CrmLeadImport {

// Whether a dropped file may be imported: its extension (after the last ".", any case) is xlsx,
// xls or csv.
[[nodiscard]] bool isImportableName(const QString &fileName);
// The leads template's file name in `folder` at `now`: "CRM Leads_yyyyMMddHHmmss.xlsx", with
// " (2)", " (3)" … before the extension while a file of that name exists.
[[nodiscard]] QString templateFileName(const QString &folder, const QDateTime &now);
// Refuses (with the notification) while an import exists; otherwise stores the new upload record
// and opens the dialog over `context`. Returns whether it opened.
bool startImport(QWidget *context, const QString &filePath);
// Picks an .xlsx file with the file picker and starts its import.
void pickFile(QWidget *context);
// Downloads the leads template into the Downloads folder and announces it.
QCoro::Task<void> downloadTemplate();
// The customer form for a new lead.
void addSingleLead(QWidget *context);

} // namespace CrmLeadImport

// The lead import button of the CRM tool bar: "Upload" with a menu (Excel File, Single Lead,
// Leads Template) for users who import leads, "Add Lead" for those who only edit the CRM.
class CRMImportLeadsTextButton final : public QWidget {
    Q_OBJECT
public:
    explicit CRMImportLeadsTextButton(QWidget *parent = nullptr);
    [[nodiscard]] QWidget *mainButton() const { return m_main; }
    [[nodiscard]] QWidget *menuButton() const { return m_menuButton; }

private:
    void rebuild();
    QWidget *m_main = nullptr;
    QWidget *m_menuButton = nullptr;
};

// A drop target around the CRM home page: a local spreadsheet file dragged onto it starts a lead
// import (for users who import leads); while a drag is over it, a cover says "Upload Leads".
class CrmDragDropWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmDragDropWidget(QWidget *parent = nullptr);
    // The page goes in here.
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] QWidget *cover() const { return m_cover; }
    // What a drop of these addresses does: the first local file only.
    void dropUrls(const QList<QUrl> &urls);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDragging(bool dragging);
    QWidget *m_content = nullptr;
    QWidget *m_cover = nullptr;
    bool m_dragging = false;
};
