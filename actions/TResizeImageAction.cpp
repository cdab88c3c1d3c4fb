#include "actions/TResizeImageAction.h"

#include "actions/ImageFile.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"

#include <QImage>

#include <cmath>
#include <limits>

namespace {

// Halves to even (the default rounding mode); a side that is no finite
// number or out of range becomes 0, which no image can have, so the write
// fails instead of the conversion.
int roundedSide(double side)
{
    const double rounded = std::nearbyint(side);
    if (!std::isfinite(rounded) || rounded < 0 || rounded > std::numeric_limits<int>::max())
        return 0;
    return int(rounded);
}

} // namespace

QSize TResizeImageAction::TargetSize(const QSize &size) const
{
    if (!KeepAspectRatio)
        return {NewWidth, NewHeight};
    const double width = size.width();
    const double height = size.height();
    if (width > height)
        return {NewWidth, roundedSide(height / (width / NewWidth))};
    return {roundedSide(width / (height / NewHeight)), NewHeight};
}

void TResizeImageAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    QByteArray format;
    const QImage image = ImageFile::Load(path, &format);
    if (image.size() == QSize(NewWidth, NewHeight)) {
        LogExecuted(ActionTexts::ImageSizeOk);
        return;
    }
    const QSize target = TargetSize(image.size());
    ImageFile::Save(image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), path, format);
    LogExecuted(ActionTexts::ImageResized);
}

const NameRules &TResizeImageAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
