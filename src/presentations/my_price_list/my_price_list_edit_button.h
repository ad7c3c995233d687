#pragma once

#include <QWidget>

#include <functional>

class VDPrimaryTextButton;

// "Edit": opens the edit dialog for the ticked partner products; disabled while none is ticked.
class MyPriceListEditButton final : public QWidget {
    Q_OBJECT
public:
    explicit MyPriceListEditButton(std::function<void()> onUpdated, QWidget *parent = nullptr);
    [[nodiscard]] VDPrimaryTextButton *button() const { return m_button; }
    void onEditPressed();

private:
    void refresh();

    std::function<void()> m_onUpdated;
    VDPrimaryTextButton *m_button;
};
