#pragma once

#include "ReportPreview.h"

#include <QStringList>

// The text lines of every page of a recorded preview, in order.
QStringList LinhasDaPrevia(const ReportPreview::Recorder::Preview &previa);
// Those of the latest preview the recorder saw.
QStringList LinhasDaUltimaPrevia(const ReportPreview::Recorder &previas);
// How many of the lines print campo as one of their texts.
int LinhasComCampo(const QStringList &linhas, const QString &campo);
