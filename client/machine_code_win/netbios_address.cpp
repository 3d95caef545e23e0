#include "client/machine_code_win/netbios_address.h"

#include <nb30.h>

#include <algorithm>
#include <cstring>

namespace pelmora::traydesk {

std::optional<MacAddress> NetbiosAdapterAddress(UCHAR lana) {
    NCB reset = {};
    reset.ncb_command = NCBRESET;
    reset.ncb_lana_num = lana;
    Netbios(&reset);  // a failed reset shows in the status answer, which is checked

    // The status record and the name table that follows it, sized by their structures.
    struct AdapterStatusAnswer {
        ADAPTER_STATUS status;
        NAME_BUFFER names[30];
    } answer = {};
    NCB query = {};
    query.ncb_command = NCBASTAT;
    query.ncb_lana_num = lana;
    std::memcpy(query.ncb_callname, "*               ", NCBNAMSZ);  // the local adapter
    query.ncb_buffer = reinterpret_cast<PUCHAR>(&answer);
    query.ncb_length = sizeof answer;
    const UCHAR result = Netbios(&query);
    // NRC_INCOMP: more names than the table holds; the address at the start is complete.
    if (result != NRC_GOODRET && result != NRC_INCOMP) return std::nullopt;

    MacAddress address;
    static_assert(sizeof answer.status.adapter_address == std::tuple_size<MacAddress>::value);
    std::copy(std::begin(answer.status.adapter_address), std::end(answer.status.adapter_address), address.begin());
    return address;
}

}  // namespace pelmora::traydesk
