#pragma once

#include <QWidget>

class QVariant;
class VDNavigator;
class VDNavigatorKey;
struct VDRouteSettings;

// The documents section: its navigator ("Navigator Key for documents Products") with the
// documents home and the product page of a listed product.
class DocumentsPage final : public QWidget {
    Q_OBJECT
public:
    explicit DocumentsPage(QWidget *parent = nullptr);

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

    static constexpr auto homeRoute = "/documents-screen-sb";
    static constexpr auto productRoute = "/documents-screen-sb/product-highlight";

    [[nodiscard]] static VDNavigatorKey &documentsNavigator();
    // The home for its route, the product page for a stored or partner product (the page
    // without one for any other argument), no route for any other name.
    [[nodiscard]] static QWidget *onGenerateRouteForDocuments(const VDRouteSettings &settings,
                                                              QWidget *parent = nullptr);

private:
    VDNavigator *m_navigator;
};
