#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class VDTertiaryTextButton;

// The view-all button of a gallery section: "View All" and an arrow in the accent colour.
[[nodiscard]] VDTertiaryTextButton *makeGalleryViewAllButton(std::function<void()> onPressed, QWidget *parent);

// A gallery section's header: the title in large text and the view-all button at the far side.
class GallerySectionHeader final : public QWidget {
    Q_OBJECT
public:
    GallerySectionHeader(const QString &title, std::function<void()> onViewAll, QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] VDTertiaryTextButton *viewAllButton() const { return m_viewAll; }

private:
    QLabel *m_title;
    VDTertiaryTextButton *m_viewAll;
};
