#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// The My Price List title bar's switchable control: the edit button in edit mode, the download
// button otherwise. `onUpdated` goes to the edit dialog, which calls it after saving.
class MyPriceListEditAndDownloadButtonToogleWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MyPriceListEditAndDownloadButtonToogleWidget(std::function<void()> onUpdated, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *current() const { return m_current; }

private:
    std::function<void()> m_onUpdated;
    QPointer<QWidget> m_current;
};
