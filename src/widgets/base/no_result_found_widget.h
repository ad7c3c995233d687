#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

// Fills an area that has nothing to show: the logo, then the message, or the search terms that
// found nothing.
class NoResultFoundWidget final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double imageSize = 200;
        // Unset: 22 for the message and headline, 18 for the terms.
        std::optional<double> textSize;
        // Unset: "No Data Available".
        std::optional<QString> message;
        QStringList searchTerms;
        bool upperCaseTerms = true;
    };

    explicit NoResultFoundWidget(QWidget *parent = nullptr);
    explicit NoResultFoundWidget(Options options, QWidget *parent = nullptr);

    // The terms as drawn: quotation marks, and a comma after each term unless it equals the last.
    [[nodiscard]] static QStringList termTexts(const QStringList &terms, bool upperCase);

private:
    Options m_options;
};
