from: wren
subject: newsroom

recv halcyra-memo.txt

The press office first:
decrypt halcyra-pr, connect,
transfer 2500, then
del lantern-dossier.txt

update crk20

Hack daily-wire, connect,
then:
upload halcyra-memo.txt
del retraction-notice.txt
