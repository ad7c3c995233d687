#pragma once

#include "data/models/remote/catalog/softwares_remote_model.h"

#include <QWidget>

class ExpandableContainer;
class QLabel;

// Which sections of a software card are open.
struct SoftwareCardExpanded {
    bool documentation = false;
    bool software = false;
    bool operator==(const SoftwareCardExpanded &) const = default;
};

// A software entry as a grid card: title and subtitle with the page's search marked, the
// documentation section (always) and, when the entry has files, the software section.
class DownloadProductGridCard final : public QWidget {
    Q_OBJECT
public:
    using Expanded = SoftwareCardExpanded;

    DownloadProductGridCard(const SoftwaresRemoteModel &entry, Expanded expanded = {}, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const SoftwaresRemoteModel &entry, Expanded expanded);
    [[nodiscard]] ExpandableContainer *documentation() const { return m_documentation; }
    [[nodiscard]] ExpandableContainer *software() const { return m_software; }
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] Expanded expanded() const;

    static constexpr int cardWidth = 340;

Q_SIGNALS:
    // The card's height follows its sections while they open and close.
    void heightChanged(int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followSections();

    SoftwaresRemoteModel m_entry;
    QLabel *m_title;
    QLabel *m_subtitle;
    ExpandableContainer *m_documentation;
    ExpandableContainer *m_software = nullptr;
};
