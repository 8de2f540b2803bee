#pragma once
// The protocol's preference commands, on the installed store:
//   {"cmd":"prefs"}  ->  {"ok":true,"prefs":{KEY:{"type":"int"|"float"|"string","value":V},...}}
//   {"cmd":"setpref","key":K,"type":T,"value":V}  ->  {"ok":true}
//   {"cmd":"deletepref","key":K}  ->  {"ok":true,"existed":B}
namespace engine {

class Protocol;

void RegisterPrefsCommands(Protocol& protocol);

}  // namespace engine
