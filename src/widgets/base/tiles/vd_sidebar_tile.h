#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <QPointer>
#include <QVariant>

#include <functional>

// A compact side-list row (label manager, product settings): the title and trailing
// components. A press hands `value` to onTap; the row is always enabled.
class VDSidebarTile final : public VDButtonBase {
    Q_OBJECT
public:
    VDSidebarTile(const QString &title, const QVariant &value, std::function<void(const QVariant &)> onTap,
                  bool isSelected, const QList<QWidget *> &trailing = {}, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] const QVariant &value() const { return m_value; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;

private:
    [[nodiscard]] int trailingWidth() const;
    void placeChildren() override;

    QString m_title;
    QVariant m_value;
    std::function<void(const QVariant &)> m_onTap;
    bool m_selected = false;
    QList<QPointer<QWidget>> m_trailing;
};
