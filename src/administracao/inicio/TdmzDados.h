#pragma once

#include "inicio/ModuloDados.h"

// The back office's data module: the shared data module plus the back office's own queries,
// audit texts and registry handlers. One instance (dmzDados) lives for the whole run.
class TdmzDados : public ModuloDados {
    Q_OBJECT
public:
    explicit TdmzDados(QObject *parent = nullptr);

    QString textoAnormalidade(int codigo, const QString &texto) const override;

    // Users, and the places of the registries, with their insert/delete handlers.
    DataSet *qyCidade;
    DataSet *qyEstado;
    DataSet *qyPais;
    DataSet *qyFormaPgto;
    DataSet *qyNormas;
    DataSet *qyMotivoSangria;
    DataSet *QyPontosDeVenda;
    DataSet *qyPrinters;
    DataSet *qyEmails;
    // Scratch queries without a fixed statement, shared by the forms.
    DataSet *qySQL;
    DataSet *qySQL1;

    // The rights a new user gets as "S" (the other five stay empty).
    static const QStringList &direitosNovoUsuario();

private:
    void qyPermissoAfterInsert(DataSet &ds);
    void instalaRegistro(DataSet *ds, const QString &sqlAposExcluir);
};

extern TdmzDados *dmzDados;
