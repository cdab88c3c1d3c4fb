#pragma once

#include "report/GraphicsTypes.h"
#include "report/TPicture.h"
#include "report/TRect.h"
#include "report/TqzrPrintable.h"

#include <QPointer>
#include <QSize>
#include <QString>

class TCanvas;
class TqzrDataset;

// The box a stretched image is drawn into: Box with its bottom moved so the
// image keeps its proportions at the box's width (arAdjustHeight), its
// right edge moved to keep them at the box's height (arAdjustWidth), the
// one of the two that fits a box as wide as high or wider (arKeep: the
// width is adjusted), or Box itself (arNone).
TRect StretchBox(const TRect &Box, QSize ImageSize, Graphics::TAspectRatio AspectRatio);

// An element that prints an image: unscaled at one printer pixel per image
// pixel, or stretched into its box (AspectRation tells how the proportions
// are kept). AutoSizePicture gives the element the image's pixel size;
// AutoSizeBand makes the band as high as the printed image reaches. A
// failed data-field image prints its message instead. In the direct PDF
// only an image file named by FileName as given prints, scaled to the box.
class TqzrCustomPicture : public TqzrPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSizePicture READ AutoSizePicture WRITE SetAutoSizePicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool AutoSizeBand READ AutoSizeBand WRITE SetAutoSizeBand)
    Q_PROPERTY(Graphics::TAspectRatio AspectRation READ AspectRation WRITE SetAspectRation)

public:
    explicit TqzrCustomPicture(QObject *owner = nullptr);

    bool AutoSizePicture() const { return FAutosizePicture; }
    // Turning it on turns Stretch off.
    void SetAutoSizePicture(bool Value);
    bool Stretch() const { return FStretch; }
    // Turning it on turns AutoSizePicture off.
    void SetStretch(bool Value);
    bool AutoSizeBand() const { return FAutoSizeBand; }
    void SetAutoSizeBand(bool Value) { FAutoSizeBand = Value; }
    Graphics::TAspectRatio AspectRation() const { return FAspectRation; }
    void SetAspectRation(Graphics::TAspectRatio Value) { FAspectRation = Value; }

    TPicture *Picture() const { return FPicture; }
    // Copies Value's image.
    void SetPicture(const TPicture &Value) { FPicture->Assign(Value); }
    QString FileName() const { return FFileName; }
    // A new name loads its image: a web address ("http..."), a file, a file
    // beside the layout, else the red cross.
    void SetFileName(const QString &Value);
    bool PictureEmbeded() const { return FPictureEmbeded; }
    void SetPictureEmbeded(bool Value) { FPictureEmbeded = Value; }
    // The text printed instead of the image; empty when the image loaded.
    QString Error() const { return FError; }

    // The design view on a canvas at screen resolution.
    virtual void Paint(TCanvas &Canvas);

    void Print(int OfsX, int OfsY) override;
    void Pdf(int OfsX, int OfsY) override;

protected:
    void SetError(const QString &Value) { FError = Value; }

private:
    // The element takes the image's size in screen pixels.
    void TakeImageSize(QSize Size);

    TPicture *FPicture;
    QString FFileName;
    bool FStretch = false;
    QString FError;
    bool FAutosizePicture = false;
    bool FPictureEmbeded = false;
    bool FAutoSizeBand = false;
    Graphics::TAspectRatio FAspectRation = Graphics::arNone;
};

// A picture named by FileName, or embedded in the layout (PictureEmbeded):
// the layout stores the one or the other.
class TqzrPicture : public TqzrCustomPicture
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(TPicture *Picture READ Picture CONSTANT)
    Q_PROPERTY(bool PictureEmbeded READ PictureEmbeded WRITE SetPictureEmbeded)

public:
    Q_INVOKABLE explicit TqzrPicture(QObject *owner = nullptr) : TqzrCustomPicture(owner) {}

    Q_INVOKABLE bool FileNameStored() const { return !PictureEmbeded(); }
    Q_INVOKABLE bool PictureStored() const { return PictureEmbeded(); }
};

// A picture read from a field of a report dataset before every print; a
// failure prints its message for that record.
class TqzrDBPicture : public TqzrCustomPicture
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)

public:
    Q_INVOKABLE explicit TqzrDBPicture(QObject *owner = nullptr) : TqzrCustomPicture(owner) {}

    QString DataField() const { return FDataField; }
    void SetDataField(const QString &Value) { FDataField = Value; }
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }

    // Finds the dataset; without one nothing prints.
    void Prepare() override;
    void PrepareForPrint() override;

private:
    QString FDataField;
    QString FDataset;
    QPointer<TqzrDataset> FTable;
};
