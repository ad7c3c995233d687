#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A deterministic product catalog in the back-end's wire shapes, built in code: ten categories
// with their series, products with prices for every price column of the demo accounts, stock by
// region, cartons, facets, highlights, images, command-line and web-interface guides and
// datasheets, the software downloads, and the change stamps the catalog poll serves. The same size always gives the
// same catalog. Changes (a product changed, added or removed, a guide changed) are stamped with the time given, so the
// poll sees them as the server's own. Depends on Qt Core only.
class CatalogGenerator final {
public:
    static constexpr int defaultProductCount = 400;

    explicit CatalogGenerator(int productCount = defaultProductCount);

    [[nodiscard]] int productCount() const { return int(m_products.size()); }
    [[nodiscard]] QStringList modelIds() const;
    [[nodiscard]] bool contains(const QString &modelId) const { return m_byModelId.contains(modelId); }
    // "cli", "gui" or "datasheet".
    [[nodiscard]] bool hasGuide(const QString &modelId, const QString &kind) const;

    // The category menu: categories, their series, and the products under each series.
    [[nodiscard]] QJsonArray categoryMenu() const;
    // The whole product-list reply. The role decides the price columns ("" when signed out) and
    // whether open orders come along.
    [[nodiscard]] QJsonObject productListReply(const QString &role = {}) const;
    [[nodiscard]] QJsonObject product(const QString &modelId, const QString &role = {}) const;
    // The "message" of a guide reply ("cli" or "gui"): details and sections, or details without
    // sections when the product has no such guide.
    [[nodiscard]] QJsonObject guide(const QString &modelId, const QString &kind) const;
    // A datasheet reply: the object, or null when the product has none.
    [[nodiscard]] QJsonValue datasheet(const QString &modelId) const;
    // Gallery videos about the catalog: a few naming a product's part code, more than two rows
    // worth about the first series, and one whose thumbnail the web server answers with no picture.
    [[nodiscard]] QJsonArray galleryVideos() const;
    // Gallery images of every kind made from the catalog: named by part codes and series over
    // several categories, with each view-type case, presentations with and without their
    // ".pptx", more than eight of a kind, and one whose file the web server does not have.
    [[nodiscard]] QJsonArray galleryImages() const;
    // The "data" of the change poll's reply.
    [[nodiscard]] QJsonObject changeFeed() const;
    // The software downloads list: one entry per series with products and with documents or files,
    // its files' addresses below filesBase (the web server's address of this back-end).
    [[nodiscard]] QJsonArray softwareList(const QString &filesBase) const;

    // A file of the maker's web server by its path below the server's base address.
    struct WebFile {
        enum class Kind { none, image, html, pdf, zip };
        Kind kind = Kind::none;
        QString title;
        QByteArray text;    // the HTML page, the PDF or the zip archive
        quint32 colour = 0; // an image's RGB
    };
    [[nodiscard]] WebFile webFile(const QString &path) const;

    // Changes. Each returns false when the model id is unknown.
    bool changeProduct(const QString &modelId, const QDateTime &at);
    // Adds a product to the series of an existing one (the first series when empty); gives its id.
    QString addProduct(const QDateTime &at, const QString &likeModelId = {});
    bool removeProduct(const QString &modelId);
    bool changeGuide(const QString &modelId, const QString &kind, const QDateTime &at);

    // The model id of a part code ("" when unknown).
    [[nodiscard]] QString modelIdOfPartcode(const QString &partcode) const;
    // Values set through the product update calls: they replace the generated fields of the
    // product from now on (and stamp it as changed at `at`).
    void setEditedFields(const QString &modelId, const QJsonObject &fields, const QDateTime &at);

    // A compact product-list reply of the given size, for benchmarks.
    [[nodiscard]] static QByteArray productListJson(int productCount);

private:
    struct Product {
        int index = 0;    // creation order, the seed of every generated value
        int category = 0; // index in the category table
        int series = 0;   // index in the series table
        int position = 0; // 1-based position in its series
        QString modelId;
        int revision = 0;
        QDateTime lastModified;
        // Fields set by the product update calls.
        QJsonObject edited;
        // Per guide kind: revision and stamp.
        QHash<QString, int> guideRevision;
        QHash<QString, QDateTime> guideStamp;
    };

    Product makeProduct(int series, const QDateTime &at);
    void reindex();
    [[nodiscard]] const Product *find(const QString &modelId) const;
    [[nodiscard]] QJsonObject productObject(const Product &product, const QString &role) const;
    [[nodiscard]] QJsonArray sections(const Product &product, const QString &kind) const;
    [[nodiscard]] QJsonObject filterValues() const;
    [[nodiscard]] QByteArray sectionPage(const Product &product, const QString &kind, const QString &section) const;
    [[nodiscard]] QByteArray pdf(const Product &product) const;

    QList<Product> m_products;
    QHash<QString, int> m_byModelId;
    QHash<int, int> m_nextPosition; // per series
    int m_nextIndex = 0;
};
