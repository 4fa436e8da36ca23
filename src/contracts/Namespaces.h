#pragma once
// The namespace URIs of the service contracts, in one place.
//
// The transport-management service is a WCF service: its interfaces live in
// the .NET default namespace, its data-contract types in the data-contract
// namespace of their CLR namespace (the fixed prefix below followed by the
// CLR namespace), its arrays of plain values in the serialization-arrays
// namespace and its byte-stream bodies in the WCF message namespace. These
// are the serializer's published conventions and never change.
//
// A service whose namespace is its own address (or a URI under its
// provider's domain) has it as a setting of the deployment: the module's
// start-up sets the configured values before the contracts are registered,
// and a setting without a value stands as a placeholder URN, so that
// registering a contract that nothing calls never fails. See
// docs/contracts.md.
#include <string>
#include <string_view>

namespace contracts {

inline constexpr std::string_view kNetDefaultNamespace = "http://tempuri.org/";
inline constexpr std::string_view kDataContractPrefix = "http://schemas.datacontract.org/2004/07/";
inline constexpr std::string_view kSerializationArraysNamespace =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr std::string_view kWcfMessageNamespace = "http://schemas.microsoft.com/Message";

// The data-contract namespace of a CLR namespace, e.g. of "VOZ.WebService".
std::string DataContractNamespace(std::string_view clrNamespace);

// Stands for a namespace setting without a value: this prefix followed by
// the setting's name.
inline constexpr std::string_view kUnsetNamespacePrefix = "urn:vorla:namespace-not-configured:";

// The namespace setting of a service: its value, or the placeholder.
std::string ServiceNamespace(std::string_view setting);
// An empty value leaves the setting without one.
void SetServiceNamespace(std::string_view setting, std::string_view uri);

}  // namespace contracts
