#pragma once

#include "data/models/remote/catalog/softwares_remote_model.h"

#include <QWidget>

class DropDownWidget;
class QLabel;

// A software entry as a list row: title and subtitle with the page's search marked, and at its
// end the software menu (when the entry has files) and the documentation menu.
class DownloadProductListCard final : public QWidget {
    Q_OBJECT
public:
    explicit DownloadProductListCard(const SoftwaresRemoteModel &entry, QWidget *parent = nullptr);

    [[nodiscard]] DropDownWidget *softwareMenu() const { return m_software; }
    [[nodiscard]] DropDownWidget *documentationMenu() const { return m_documentation; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }

    static constexpr int rowHeight = 92;

private:
    SoftwaresRemoteModel m_entry;
    QLabel *m_title;
    QLabel *m_subtitle;
    DropDownWidget *m_software = nullptr;
    DropDownWidget *m_documentation;
};
