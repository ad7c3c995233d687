#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class VDTertiaryTextButton;

// The header of one result area of the app-wide search: a faintly tinted bar with the title
// (the area and its number of hits), an optional subtitle, and "Show more" when more hits exist
// than the area shows.
class AppSearchedPageHeaderWidget final : public QWidget {
    Q_OBJECT
public:
    AppSearchedPageHeaderWidget(QWidget *parent = nullptr);

    void setContent(const QString &title, const std::optional<QString> &subtitle, bool showMore,
                    std::function<void()> onShowMore);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool showsMore() const;
    // Presses "Show more" (what a click on it does).
    void pressShowMore();
    // Cuts the title to the room the bar has now.
    void elide();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_title;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subtitleIcon = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    VDTertiaryTextButton *m_showMore = nullptr;
    std::function<void()> m_onShowMore;
};
