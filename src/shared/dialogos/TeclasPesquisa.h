#pragma once

class DataSet;
class QDialog;
class QEvent;

// The keys of a search box over a list of results: Enter chooses (accept), Esc gives up
// (reject), the arrows move through the results. True when the key was one of them.
bool TeclaDaPesquisa(QEvent *evento, QDialog &dialogo, DataSet &resultados);
