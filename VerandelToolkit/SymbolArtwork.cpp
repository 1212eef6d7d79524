#include "SymbolArtwork.hpp"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include <QtMath>

SymbolArtwork::SymbolArtwork(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QString SymbolArtwork::drawingPath(const QString& symbol)
{
    return QStringLiteral(":/VerandelToolkit/symbols/%1.svg").arg(symbol);
}

void SymbolArtwork::setSymbol(const QString& symbol)
{
    if (symbol == symbol_)
        return;
    symbol_ = symbol;
    emit symbolChanged();
    update();
}

void SymbolArtwork::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

bool SymbolArtwork::known() const
{
    return !symbol_.isEmpty() && QFile::exists(drawingPath(symbol_));
}

void SymbolArtwork::paint(QPainter* painter)
{
    if (!known())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return;

    if (rendered_.size() != pixels || renderedSymbol_ != symbol_ || renderedColor_ != color_) {
        // The drawings are black on transparent: render the vector at the
        // target size, then keep its coverage and take the colour.
        QImageReader reader(drawingPath(symbol_));
        reader.setScaledSize(pixels);
        QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), color_);
        tint.end();
        rendered_ = image;
        renderedSymbol_ = symbol_;
        renderedColor_ = color_;
    }
    painter->drawImage(QRectF(0, 0, width(), height()), rendered_);
}
