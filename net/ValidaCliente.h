#pragma once
// The client's login: the request, the dialog loop that asks for missing or refused data, the
// reading of the reply into DadosCli, and the short check of the logged-in state.
#include <QString>

struct Contexto;

// Sends the login and returns the reply with "<#>" as CR LF, "Codigo_PHP" when the server sent
// its script instead of running it, or an empty text after a transport failure (shown here).
QString GetDadosValidaCli(Contexto& ctx);

// Asks for the client data when forced or when any of code, CNPJ and password is missing, logs in
// and fills DadosCli from the reply. A refused login shows its error and asks again; a cancelled
// dialog ends with false. true when logged in and VerificaCliente agrees.
bool ValidaCliente(Contexto& ctx, bool forca = false);

// Client code set, terminal number 1 to 99, program not locked; otherwise an error box and false.
bool VerificaCliente(Contexto& ctx);
