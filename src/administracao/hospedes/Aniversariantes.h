#pragma once

#include <QString>
#include <QStringList>

class DataSet;

// The guests born in a month, read from the guest registry by the month of their date of birth
// (a guest without one is nobody's birthday).
namespace Aniversariantes {

enum class Ordem { Nome, Nascimento };

// Whether the registry holds any guest at all.
bool haHospedes(bool *ok);
// Opens the data set on the month's guests ("nome", "nascimento") in the order chosen.
bool abreLista(DataSet &consulta, int mes, Ordem ordem);
// The month's guests' e-mail addresses (those with an at sign), each once, in the order chosen.
QStringList enderecos(int mes, Ordem ordem, bool *ok);

} // namespace Aniversariantes
