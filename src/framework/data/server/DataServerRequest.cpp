/*
 * Takes a request from Send, which shares its ownership with the client, to RequestComplete, which
 * parses the answer and runs the callbacks.
 */
#include "framework/data/server/DataServerRequest.h"

#include "framework/data/server/DataServerClient.h"

namespace Kelto {

DataServerRequest::DataServerRequest(std::string key, DataServerRequestCallback callback) : m_Key(std::move(key)) {
    RequestCallback.Add(std::move(callback));
}

void DataServerRequest::Send() { DataServerClient::Instance()->QueueRequest(shared_from_this()); }

void DataServerRequest::Reset() {
    m_IsSent = false;
    m_IsCanceled = false;
    SetError(DataServerRequestError::Ok, {});
}

void DataServerRequest::SetError(DataServerRequestError type, std::string message) {
    m_ErrorType = type;
    m_ErrorMessage = std::move(message);
}

void DataServerRequest::RequestComplete() {
    // After an error the JSON file keeps what it held before, so a callback must check DidError
    // before it reads the file.
    if (!DidError()) m_JsonFile.ParseFromString(m_Data);
    if (RequestCallback.IsEmpty())
        Cancel();
    else
        RequestCallback(*this);
}

}
