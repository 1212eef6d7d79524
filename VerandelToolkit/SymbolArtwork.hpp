#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One of the symbols drawn for this program (symbols/<name>.svg), filled with
// `color`. Rendered from the vector drawing at the item's pixel size, so it is
// sharp at any size and scale, and independent of the desktop's icon theme.
class SymbolArtwork : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool known READ known NOTIFY symbolChanged)
    QML_ELEMENT

public:
    explicit SymbolArtwork(QQuickItem* parent = nullptr);

    QString symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // Whether `symbol` names one of the drawings.
    bool known() const;

    void paint(QPainter* painter) override;

    // Where the drawing of `symbol` is kept.
    static QString drawingPath(const QString& symbol);

signals:
    void symbolChanged();
    void colorChanged();

private:
    QString symbol_;
    QColor color_ = Qt::black;
    // The last rendering, reused until the symbol, colour or pixel size changes.
    QImage rendered_;
    QString renderedSymbol_;
    QColor renderedColor_;
};
