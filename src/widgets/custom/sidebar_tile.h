#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <QPointer>

#include <functional>
#include <optional>

// A full-width row of a side list (settings sections, languages, profile pages, categories):
// an optional leading icon component, the title and an optional trailing text. Accent and
// medium weight while selected; without onTap it is disabled.
class SideBarTile final : public VDButtonBase {
    Q_OBJECT
public:
    SideBarTile(const QString &title, bool isSelected, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    // The leading component, in a square box of iconSize (its own size when none).
    void setIcon(QWidget *icon, std::optional<int> iconSize = std::nullopt);
    void setTrailingText(const QString &trailing);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QWidget *icon() const { return m_icon; }
    [[nodiscard]] QFont titleFont() const;
    // Where the title starts, from the leading edge.
    [[nodiscard]] int titleStart() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;
    [[nodiscard]] QRect buttonRect() const override;

private:
    [[nodiscard]] QSize iconBox() const;
    void placeChildren() override;

    QString m_title;
    bool m_selected = false;
    QPointer<QWidget> m_icon;
    std::optional<int> m_iconSize;
    QString m_trailing;
};
