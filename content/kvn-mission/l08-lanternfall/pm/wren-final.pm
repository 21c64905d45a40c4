from: wren
subject: last night

scan vasquel-laptop
hack it, connect, cat
keyring.txt

Then login to halcyra-core
with the key it names, hack
backbone and glass-proxy-2
for your link.
