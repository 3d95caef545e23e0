// The bare page of the block-upload bench: no control, the system's request object posting one
// prebuilt block body again and again in the server's block mode, one request at a time, as a
// page script would. What its process keeps is the request object's own share of the memory.
// Arguments: the upload address (block mode), the body file, the boundary, the number of blocks.
// Prints "elapsed_ms <n> stored <name>".
var url = arg(0), body = readBytes(arg(1)), boundary = arg(2), count = parseInt(arg(3), 10);
var name = "";
var start = new Date().getTime();
for (var i = 1; i <= count; ++i) {
  var request = new ActiveXObject("MSXML2.XMLHttp.3.0");
  request.open("POST", url + "&rnd=001" + (i > 1 ? "&blockfile=" + name : "") + (i == count ? "&blockflag=end" : ""),
               true);
  request.setRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  request.send(body);
  while (request.readyState != 4) wait(1);
  if (request.status != 200) {
    echo("block " + i + ": status " + request.status);
    quit(1);
  }
  name = request.responseText;
}
echo("elapsed_ms " + (new Date().getTime() - start) + " stored " + name);
quit(0);
