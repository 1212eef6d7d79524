#pragma once

#include <QColor>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One of the symbols drawn for this program (symbols/<name>.svg), filled with
// `color`. Rendered from the vector drawing at the item's pixel size, so it is
// sharp at any size and scale, and independent of the desktop's icon theme.
// The rendering is shared by every item that shows the same symbol, colour and
// size, and goes into the window's texture atlas, so that a row of buttons is
// one texture and one draw. It is made while the window is polished, on the GUI
// thread, which for the first frame is while the render thread sets itself up.
class SymbolArtwork : public QQuickItem {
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

    // Where the drawing of `symbol` is kept.
    static QString drawingPath(const QString& symbol);

signals:
    void symbolChanged();
    void colorChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The size of the rendering in the window's pixels.
    QSize pixelSize() const;
    // Asks for a new rendering and for the node to show it.
    void redraw();

    QString symbol_;
    QColor color_ = Qt::black;
    // What the node's texture shows, to make a new one only when that changes.
    QString shownSymbol_;
    QColor shownColor_;
    QSize shownPixels_;
};
