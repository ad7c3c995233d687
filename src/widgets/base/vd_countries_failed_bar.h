#pragma once

#include <QFrame>

#include <exception>
#include <functional>

class QLabel;

// What a country field shows in place when the countries list failed to load: the reason in
// the right words (the connection sentence only for a lost connection, a refusal's own text,
// else "Something went wrong") and a Retry button that loads the list again.
class VDCountriesFailedBar final : public QFrame {
    Q_OBJECT
public:
    explicit VDCountriesFailedBar(std::function<void()> onRetry, QWidget *parent = nullptr);

    // The reason shown for `error`.
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);
    void setFailure(const std::exception_ptr &error);
    [[nodiscard]] QString message() const;

private:
    QLabel *m_message = nullptr;
};
